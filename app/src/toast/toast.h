#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The kiosk's passive notices. Callable from C++ (Toast::error("...")) and from QML
// (Toast.error("...")); the toast host around the application draws what is requested.
class Toast : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Kind { Information, Success, Error };
    Q_ENUM(Kind)

    static Toast *instance();
    static Toast *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE static void show(const QString &text) { instance()->request(Information, text); }
    Q_INVOKABLE static void success(const QString &text) { instance()->request(Success, text); }
    Q_INVOKABLE static void error(const QString &text) { instance()->request(Error, text); }

Q_SIGNALS:
    void requested(Toast::Kind kind, const QString &text);

private:
    Toast() = default;
    void request(Kind kind, const QString &text);
};
