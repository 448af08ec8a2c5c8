#pragma once

#include "core/json.h"

#include <QColor>
#include <QHashFunctions>
#include <QString>
#include <QVariantMap>

#include <optional>

// The colours and fonts a configuration asks the theme for.
struct ThemeConfig
{
    static constexpr QRgb defaultPrimaryColor = 0xFFE21D55;

    QColor primaryColor = QColor::fromRgba(defaultPrimaryColor);
    std::optional<QColor> secondaryColor;
    std::optional<QColor> backgroundColor;
    std::optional<QColor> textColor;
    QString fontFamily;
    QString fontHeader;

    // Every key is read as text (any other kind of value counts as absent) and colours with
    // the hexadecimal colour rule; whatever is absent or unreadable takes its default.
    static ThemeConfig fromJson(const QVariantMap &map);
    // "primaryColor", "secondaryColor", "backgroundColor", "textColor" in this order, absent
    // colours left out. The fonts are not written.
    Json toJson() const;
    QString toString() const;

    bool operator==(const ThemeConfig &other) const = default;
};

size_t qHash(const ThemeConfig &config, size_t seed = 0);
