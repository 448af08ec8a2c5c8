#pragma once

#include "config/configurations/default_env.h"

#include <QString>
#include <QVariantMap>

// Holder of the configuration read once from the environment map before the registry is
// filled; read everywhere afterwards.
class Configurations
{
public:
    static void setConfig(const QVariantMap &map);

    static QString baseUrl() { return s_baseUrl; }
    static QString appName() { return s_appName; }
    static QVariantMap serverConfig() { return s_serverConfig; }
    static QVariantMap lightConfig() { return s_lightConfig; }
    static QVariantMap darkConfig() { return s_darkConfig; }

private:
    static inline QString s_baseUrl;
    static inline QString s_appName;
    static inline QVariantMap s_serverConfig;
    static inline QVariantMap s_lightConfig = DefaultConfig::lightConfig();
    static inline QVariantMap s_darkConfig;
};
