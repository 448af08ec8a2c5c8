/*
 * Converts theme settings between the configuration map, ordered JSON and a debug text, and hashes
 * them. Reading keeps the defaults for anything absent or not text. Writing emits only the
 * colours. The hash covers the same six fields that equality compares, with the optional colours
 * passed through qHashOptionalColor.
 */
#include "config/model/theme_config.h"

#include "config/map_ext.h"
#include "domain/models/converter/hex_color.h"
#include "domain/models/json_value.h"
#include "ui/extension/color_ext.h"

ThemeConfig ThemeConfig::fromJson(const QVariantMap &map)
{
    ThemeConfig config;
    // primaryColor is not optional, so when no colour comes back it keeps the default from the
    // header instead of being cleared.
    if (const auto primary = HexColor::parse(MapExt::getString(map, QStringLiteral("primaryColor"))))
        config.primaryColor = *primary;
    // Whatever HexColor::parse returns, an empty result included, replaces the field, so these
    // colours have no fallback beyond empty.
    config.secondaryColor = HexColor::parse(MapExt::getString(map, QStringLiteral("secondaryColor")));
    config.backgroundColor = HexColor::parse(MapExt::getString(map, QStringLiteral("backgroundColor")));
    config.textColor = HexColor::parse(MapExt::getString(map, QStringLiteral("textColor")));
    config.fontFamily = MapExt::getString(map, QStringLiteral("fontFamily")).value_or(QString());
    config.fontHeader = MapExt::getString(map, QStringLiteral("fontHeader")).value_or(QString());
    return config;
}

Json ThemeConfig::toJson() const
{
    Json json = Json::object();
    const auto put = [&json](const char *key, const std::optional<QColor> &color) {
        // An absent optional colour writes no key, so fromJson reads it back as absent.
        if (color)
            json[key] = JsonValue::toStdString(ColorExt::toJson(*color));
    };
    put("primaryColor", primaryColor);
    put("secondaryColor", secondaryColor);
    put("backgroundColor", backgroundColor);
    put("textColor", textColor);
    return json;
}

QString ThemeConfig::toString() const
{
    // primaryColor is wrapped as an optional so that the same show helper formats all four
    // colours.
    return QStringLiteral("ThemeConfig(primaryColor: ") + JsonValue::show(std::optional<QColor>(primaryColor))
        + QStringLiteral(", secondaryColor: ") + JsonValue::show(secondaryColor)
        + QStringLiteral(", backgroundColor: ") + JsonValue::show(backgroundColor)
        + QStringLiteral(", textColor: ") + JsonValue::show(textColor)
        + QStringLiteral(", fontFamily: ") + fontFamily
        + QStringLiteral(", fontHeader: ") + fontHeader + QLatin1Char(')');
}

size_t qHash(const ThemeConfig &config, size_t seed)
{
    // rgba() includes alpha, so colours that differ only in opacity give different hashes.
    return qHashMulti(seed, config.primaryColor.rgba(), qHashOptionalColor(config.secondaryColor),
                      qHashOptionalColor(config.backgroundColor), qHashOptionalColor(config.textColor),
                      config.fontFamily, config.fontHeader);
}
