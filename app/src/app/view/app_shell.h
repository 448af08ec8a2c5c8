#pragma once

#include "routes/navigator.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The application shell's navigator: the one navigator of the run, reachable through
// Routes::navigatorKey(), observed by the navigation history, starting on "/splash".
class AppShell : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Navigator *navigator READ navigator CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)

public:
    explicit AppShell(QObject *parent = nullptr);

    Navigator *navigator() const { return m_navigator; }
    QString title() const;

private:
    Navigator *m_navigator;
};
