#pragma once

#include "ui/theme/theme_data.h"

#include <QString>

// The application's light theme.
class DefaultLightTheme
{
public:
    // Every text style in the given font family; the colours, bars and buttons of the brand.
    static ThemeData build(const QString &fontFamily);
    // What the shell shows: the light theme in the given family with the given primary
    // colour set on the theme and on its colour scheme.
    static ThemeData shell(const QString &fontFamily, const QColor &primaryColor);
};
