#pragma once

#include "core/json.h"

#include <QHashFunctions>
#include <QString>

#include <typeinfo>

// The app-wide configuration record. It has no fields: every instance is equal.
struct AppConfig
{
    bool operator==(const AppConfig &) const = default;
    QString toString() const { return QStringLiteral("AppConfig()"); }
    Json toJson() const { return Json::object(); }
    static AppConfig fromJson(const Json &) { return {}; }
};

inline size_t qHash(const AppConfig &, size_t seed = 0)
{
    return qHash(QByteArray(typeid(AppConfig).name()), seed);
}
