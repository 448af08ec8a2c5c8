#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <QQuickItem>
#include <QQmlComponent>
class QQmlEngine;
class QJSEngine;

// Opens popup menus under the controls they belong to (see CustomPopup.qml for the look and
// PopupLayout for the placement).
class Popups : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static Popups *instance();
    static Popups *create(QQmlEngine *, QJSEngine *);

    // Opens `child` in a popup under `context`, in the context's window, with corners
    // rounded by `radius`. Returns the popup (its `closed` signal tells when it goes; it
    // deletes itself then), or null when the context has no window.
    Q_INVOKABLE QObject *showPopup(QQuickItem *context, QQmlComponent *child, qreal radius = 16);
    // The same, finishing when the popup has closed.
    QCoro::Task<> showPopupAndWait(QQuickItem *context, QQmlComponent *child, qreal radius = 16);

    // Closes the open popup whose content holds the item; false when there is none.
    Q_INVOKABLE bool closeContaining(QQuickItem *item);
    Q_INVOKABLE void closeAll();
    QList<QObject *> openPopups() const;

Q_SIGNALS:
    // A popup opened here has closed; it is deleted soon after.
    void popupClosed(QObject *popup);

private Q_SLOTS:
    void _onPopupClosed();

private:
    Popups() = default;
    QList<QPointer<QObject>> m_open;
};
