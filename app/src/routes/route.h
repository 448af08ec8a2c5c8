#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>

// One entry of the navigator's stack: a full-screen page or a dialog. A page made from a
// route name carries the name and its argument; pages pushed without a name and dialogs
// carry none.
struct Route
{
    int id = 0;
    QString name;
    QVariant argument;
    QUrl screen;
    bool isDialog = false;

    bool operator==(const Route &other) const { return id == other.id; }
};

// A route name with its argument, as a push asks for it.
struct RouteSettings
{
    QString name;
    QVariant argument;
};
