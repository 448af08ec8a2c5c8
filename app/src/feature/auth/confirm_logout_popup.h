#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The sign-out confirmation, opened as a dialog on the app's navigator (a tap outside it
// dismisses it). From QML: ConfirmLogOutPopup.show().
class ConfirmLogOutPopup : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static QUrl dialog();
    Q_INVOKABLE static void show();

    static ConfirmLogOutPopup *create(QQmlEngine *, QJSEngine *) { return new ConfirmLogOutPopup; }
};
