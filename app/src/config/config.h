#pragma once

#include "config/configurations/configurations.h"
#include "config/model/theme_config.h"

#include <QUrl>

// Typed read-only accessors over the loaded configuration.
struct Config
{
    // The server base address; the empty text gives an empty relative address.
    static QUrl baseUrl() { return QUrl(Configurations::baseUrl()); }
    // The light configuration read afresh on every call; the empty map gives the defaults.
    static ThemeConfig lightTheme() { return ThemeConfig::fromJson(Configurations::lightConfig()); }
};
