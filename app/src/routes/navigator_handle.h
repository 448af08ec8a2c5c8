#pragma once

#include "routes/navigator.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

// What screens navigate with from QML: the operations of the app's navigator, where a route
// that cannot be made becomes a JavaScript error of the calling script. (The navigator's own
// operations throw RouteNotFoundError to their C++ callers.)
class NavigatorHandle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Navigator *navigator READ navigator WRITE setNavigator NOTIFY navigatorChanged)

public:
    explicit NavigatorHandle(QObject *parent = nullptr) : QObject(parent) { }

    Navigator *navigator() const { return m_navigator.data(); }
    void setNavigator(Navigator *navigator);

    Q_INVOKABLE void pushNamed(const QString &name, const QVariant &argument = {});
    Q_INVOKABLE void pushReplacementNamed(const QString &name, const QVariant &argument = {});
    Q_INVOKABLE void pushNamedAndRemoveAll(const QString &name, const QVariant &argument = {});
    Q_INVOKABLE void pushPage(const QUrl &screen, const QVariant &argument = {});
    Q_INVOKABLE void pushReplacementPage(const QUrl &screen, const QVariant &argument = {});
    Q_INVOKABLE void showDialog(const QUrl &dialog, const QVariant &argument = {});
    Q_INVOKABLE void pop();
    Q_INVOKABLE void popUntilFirst();

Q_SIGNALS:
    void navigatorChanged();

private:
    void run(const std::function<void(Navigator &)> &navigation);

    QPointer<Navigator> m_navigator;
};
