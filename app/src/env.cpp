/*
 * Builds the production environment map. The server base address is read from the current
 * deployment settings on each call.
 */
#include "env.h"

#include "config/deployment_settings.h"

QVariantMap production()
{
    return {
        {QStringLiteral("environment"), QStringLiteral("production")},
        {QStringLiteral("appName"), QStringLiteral("Tamsel Checkin")},
        {QStringLiteral("appConfig"), QStringLiteral("lib/config/config_en.json")},
        {QStringLiteral("serverConfig"),
         QVariantMap{{QStringLiteral("type"), QStringLiteral("kestory")},
                     {QStringLiteral("baseUrl"), DeploymentSettings::current().baseUrl}}},
        {QStringLiteral("defaultDarkTheme"), false},
    };
}
