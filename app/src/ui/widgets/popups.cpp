/*
 * Opens popups built from CustomPopup.qml in a control's window, passes them the anchor and
 * content component, and tracks them in m_open. When a popup emits closed, _onPopupClosed drops
 * it, announces it through popupClosed and deletes it later; showPopupAndWait waits on that
 * signal. closeContaining and closeAll only ask popups to close, so their cleanup runs through
 * that same path.
 */
#include "ui/widgets/popups.h"

#include "ui/widgets/popup_layout.h"

#include <QCoroSignal>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

static const QUrl popupUrl(QStringLiteral("qrc:/qt/qml/Kestory/src/ui/widgets/CustomPopup.qml"));

Popups *Popups::instance()
{
    static Popups *popups = new Popups;
    return popups;
}

Popups *Popups::create(QQmlEngine *, QJSEngine *)
{
    // The engine must not delete the shared instance, which C++ code also holds.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

QObject *Popups::showPopup(QQuickItem *context, QQmlComponent *child, qreal radius)
{
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!engine || !context->window() || !child)
        return nullptr;
    QQuickItem *host = context->window()->contentItem();

    QQmlComponent component(engine, popupUrl);
    const QVariantMap properties{
        {QStringLiteral("parent"), QVariant::fromValue(host)},
        {QStringLiteral("anchorRect"), PopupLayout::anchorOf(context)},
        {QStringLiteral("contentComponent"), QVariant::fromValue(child)},
        {QStringLiteral("radius"), radius},
        {QStringLiteral("rightToLeft"), QGuiApplication::isRightToLeft()},
    };
    // Initial properties are in place before creation completes, so the popup's bindings see
    // parent and anchorRect from the start.
    QObject *popup = component.createWithInitialProperties(properties, engine->rootContext());
    if (!popup) {
        qWarning().noquote() << "popup:" << component.errorString();
        return nullptr;
    }
    // The QObject parent and C++ ownership keep the QML engine from collecting the popup while it
    // is open.
    popup->setParent(host);
    QQmlEngine::setObjectOwnership(popup, QQmlEngine::CppOwnership);
    m_open.append(popup);
    connect(popup, SIGNAL(closed()), this, SLOT(_onPopupClosed()));
    // Drops the null entries in the QPointer list that destroyed popups leave behind.
    connect(popup, &QObject::destroyed, this, [this] { m_open.removeAll(nullptr); });
    QMetaObject::invokeMethod(popup, "open");
    return popup;
}

QCoro::Task<> Popups::showPopupAndWait(QQuickItem *context, QQmlComponent *child, qreal radius)
{
    QObject *popup = showPopup(context, child, radius);
    // Each popupClosed resumes the loop, which ends when the closed popup is this one. When
    // showPopup returned null, the task finishes at once.
    while (popup && co_await qCoro(this, &Popups::popupClosed) != popup) {
    }
}

void Popups::_onPopupClosed()
{
    QObject *popup = sender();
    m_open.removeAll(popup);
    Q_EMIT popupClosed(popup);
    // Deferred, so popupClosed handlers, waiting coroutines included, can still compare and use
    // the pointer.
    popup->deleteLater();
}

bool Popups::closeContaining(QQuickItem *item)
{
    for (const QPointer<QObject> &popup : std::as_const(m_open)) {
        if (!popup)
            continue;
        auto *content = popup->property("contentItem").value<QQuickItem *>();
        if (content && (content == item || content->isAncestorOf(item))) {
            QMetaObject::invokeMethod(popup, "close");
            return true;
        }
    }
    return false;
}

void Popups::closeAll()
{
    for (const QPointer<QObject> &popup : std::as_const(m_open)) {
        if (popup)
            QMetaObject::invokeMethod(popup, "close");
    }
}

QList<QObject *> Popups::openPopups() const
{
    QList<QObject *> popups;
    for (const QPointer<QObject> &popup : m_open) {
        if (popup)
            popups.append(popup);
    }
    return popups;
}
