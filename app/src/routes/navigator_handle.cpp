/*
 * Forwards each QML navigation call to the navigator set on the handle, through one wrapper that
 * turns failures into JavaScript errors. Every operation wraps its call in a lambda and hands it
 * to run. run checks that a navigator is attached and catches any std::exception the navigator
 * throws. When the handle belongs to a JavaScript engine, a missing navigator or a caught
 * exception becomes an error of the calling script. Without an engine, a missing navigator does
 * nothing and the exception is rethrown.
 */
#include "routes/navigator_handle.h"

#include <QJSEngine>

void NavigatorHandle::setNavigator(Navigator *navigator)
{
    // Returning early on an unchanged pointer keeps navigatorChanged from firing, so QML bindings
    // on the property do not re-evaluate needlessly.
    if (navigator == m_navigator)
        return;
    m_navigator = navigator;
    Q_EMIT navigatorChanged();
}

void NavigatorHandle::run(const std::function<void(Navigator &)> &navigation)
{
    QJSEngine *engine = qjsEngine(this);
    if (!m_navigator) {
        if (engine)
            engine->throwError(QStringLiteral("no navigator to navigate with"));
        return;
    }
    try {
        navigation(*m_navigator);
    } catch (const std::exception &error) {
        // Without an engine there is no script to report to, so the exception goes on to the C++
        // caller.
        if (!engine)
            throw;
        engine->throwError(QString::fromUtf8(error.what()));
    }
}

void NavigatorHandle::pushNamed(const QString &name, const QVariant &argument)
{
    run([&](Navigator &navigator) { navigator.pushNamed(name, argument); });
}

void NavigatorHandle::pushReplacementNamed(const QString &name, const QVariant &argument)
{
    run([&](Navigator &navigator) { navigator.pushReplacementNamed(name, argument); });
}

void NavigatorHandle::pushNamedAndRemoveAll(const QString &name, const QVariant &argument)
{
    run([&](Navigator &navigator) { navigator.pushNamedAndRemoveAll(name, argument); });
}

void NavigatorHandle::pushPage(const QUrl &screen, const QVariant &argument)
{
    run([&](Navigator &navigator) { navigator.pushPage(screen, argument); });
}

void NavigatorHandle::pushReplacementPage(const QUrl &screen, const QVariant &argument)
{
    run([&](Navigator &navigator) { navigator.pushReplacementPage(screen, argument); });
}

void NavigatorHandle::showDialog(const QUrl &dialog, const QVariant &argument)
{
    run([&](Navigator &navigator) { navigator.showDialog(dialog, argument); });
}

void NavigatorHandle::pop()
{
    run([](Navigator &navigator) { navigator.pop(); });
}

void NavigatorHandle::popUntilFirst()
{
    run([](Navigator &navigator) { navigator.popUntilFirst(); });
}
