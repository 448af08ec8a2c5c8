#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Which on-screen keyboard serves touch text entry: the platform's own, or Qt's built-in one,
// which the app root then draws along the bottom of the window.
class OnScreenKeyboard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool builtIn READ builtIn CONSTANT)

public:
    // True when the process runs with Qt's virtual keyboard as its input method.
    static bool builtIn() { return qEnvironmentVariable("QT_IM_MODULE") == QLatin1String("qtvirtualkeyboard"); }

    static OnScreenKeyboard *create(QQmlEngine *, QJSEngine *) { return new OnScreenKeyboard; }
};
