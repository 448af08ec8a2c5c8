/*
 * Converts the home screen settings to and from an account object, prints them, copies them with
 * changes and hashes them. fromJson first requires a JSON object, then reads each key through
 * JsonValue or a converter. toJson writes the same three keys back. copyWith starts from a copy
 * and overrides only the fields whose change is set. qHash mixes the same three fields that the
 * defaulted == compares, so equal settings hash alike.
 */
#include "home_setting.h"

#include "domain/models/converter/color_converter.h"
#include "domain/models/converter/image_model_converter.h"
#include "domain/models/converter/list_banner_converter.h"
#include "domain/models/json_value.h"

HomeSetting HomeSetting::fromJson(const Json &json)
{
    const Json &object = JsonValue::requireObject(json, "HomeSetting");
    HomeSetting setting;
    // No fallback is given, so a missing or null key gives no colour. A non-string value throws.
    setting.backgroundColor = JsonValue::color(object, "app_bg_color");
    setting.background = ImageModelConverter::read(object, "app_bg");
    // find returns nullptr for a missing or null key, so banners then stay an empty list instead
    // of failing.
    if (const Json *banners = JsonValue::find(object, "app_sliders"))
        setting.banners = ListBannerConverter::fromJson(*banners);
    return setting;
}

Json HomeSetting::toJson() const
{
    Json json = Json::object();
    json["app_bg_color"] = ColorConverter::toJson(backgroundColor);
    json["app_bg"] = ImageModelConverter::toJson(background);
    json["app_sliders"] = ListBannerConverter::toJson(banners);
    return json;
}

QString HomeSetting::toString() const
{
    return QStringLiteral("HomeSetting(backgroundColor: ") + JsonValue::show(backgroundColor)
        + QStringLiteral(", background: ") + background.toString()
        + QStringLiteral(", banners: ")
        + showList(banners, [](const BannerSlider &banner) { return banner.toString(); })
        + QLatin1Char(')');
}

HomeSetting HomeSetting::copyWith(const Changes &changes) const
{
    HomeSetting copy = *this;
    // The change is a nested optional. An unset outer optional keeps the colour, while a set one
    // holding none clears it.
    applyChange(copy.backgroundColor, changes.backgroundColor);
    applyChange(copy.background, changes.background);
    applyChange(copy.banners, changes.banners);
    return copy;
}

size_t qHash(const HomeSetting &setting, size_t seed)
{
    // The optional colour and the list need their own hash helpers. Every field of == takes part,
    // so equal settings hash alike.
    return qHashMulti(seed, qHashOptionalColor(setting.backgroundColor), setting.background,
                      qHashRange(setting.banners.begin(), setting.banners.end()));
}
