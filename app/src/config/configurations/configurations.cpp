/*
 * Reads the environment map into the static fields. A missing or wrongly typed map entry falls
 * back to its DefaultConfig map, and a missing string falls back to empty text.
 */
#include "config/configurations/configurations.h"

#include "config/map_ext.h"

using namespace MapExt;

void Configurations::setConfig(const QVariantMap &map)
{
    // Keys read but not kept are still read in their place, so the order of reads stays
    // that of the loader's contract.
    [[maybe_unused]] const auto environment = getString(map, QStringLiteral("environment"));
    [[maybe_unused]] const auto appConfig =
        getMap(map, QStringLiteral("appConfig")).value_or(DefaultConfig::appConfig());

    s_serverConfig = getMap(map, QStringLiteral("serverConfig")).value_or(DefaultConfig::serverConfig());
    // The base address is read from the server map just stored, so a map without serverConfig
    // gives an empty base address.
    s_baseUrl = getString(s_serverConfig, QStringLiteral("baseUrl")).value_or(QString());
    [[maybe_unused]] const auto socketUrl = getString(s_serverConfig, QStringLiteral("socketUrl"));
    [[maybe_unused]] const auto mediaUrl = getString(s_serverConfig, QStringLiteral("mediaUrl"));

    s_appName = getString(map, QStringLiteral("appName")).value_or(QString());
    [[maybe_unused]] const auto defaultLanguage = getString(map, QStringLiteral("defaultLanguage"));
    [[maybe_unused]] const auto defaultDarkTheme = getBool(map, QStringLiteral("defaultDarkTheme"));

    // A second call of setConfig overwrites every kept field with the new map's values or their
    // defaults.
    s_darkConfig = getMap(map, QStringLiteral("darkConfig")).value_or(DefaultConfig::darkConfig());
    s_lightConfig = getMap(map, QStringLiteral("lightConfig")).value_or(DefaultConfig::lightConfig());
}
