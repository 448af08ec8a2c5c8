#pragma once

#include "config/model/app_config.h"
#include "config/model/theme_config.h"

#include <QHashFunctions>
#include <QString>

// The app-wide settings of the shell: theme mode, language, configuration and theme colours.
// Nothing changes them during a run.
struct AppState
{
    enum class ThemeMode { Light, Dark, System };

    ThemeMode themeMode = ThemeMode::Light;
    QString langCode = QStringLiteral("en");
    AppConfig appConfig;
    ThemeConfig themeConfig = initialThemeConfig();

    static ThemeConfig initialThemeConfig()
    {
        ThemeConfig config;
        config.primaryColor = QColor::fromRgba(0xFFE0346D);
        config.fontFamily = QStringLiteral("Open Sans");
        config.fontHeader = QStringLiteral("Open Sans");
        return config;
    }

    bool operator==(const AppState &) const = default;
    QString toString() const;
};

size_t qHash(const AppState &state, size_t seed = 0);
