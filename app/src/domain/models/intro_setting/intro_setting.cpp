/*
 * Converts the intro screen settings to and from their JSON object, prints them, copies them with
 * changes and hashes them. fromJson starts from a default-constructed IntroSetting and passes each
 * member's default as the fallback, so a missing or null key keeps that default. toJson writes
 * every key. The two colours that have defaults go through writeDefaultedColor, so that no colour
 * survives being written and read back. copyWith overrides only the fields whose change is set,
 * and qHash mixes all twelve fields that the defaulted == compares.
 */
#include "intro_setting.h"

#include "domain/models/converter/color_converter.h"
#include "domain/models/converter/image_model_converter.h"
#include "domain/models/json_value.h"

IntroSetting IntroSetting::fromJson(const Json &json)
{
    const Json &object = JsonValue::requireObject(json, "IntroSetting");
    IntroSetting setting;
    // The flag reader wants a JSON number and is true only when it truncates to 1. So 1 and 1.9
    // give true, 0 and 2 give false, and a JSON boolean throws.
    setting.status = JsonValue::flag(object, "status", setting.status);
    setting.label = JsonValue::text(object, "label", setting.label);
    setting.labelColor = JsonValue::color(object, "label_color", setting.labelColor);
    // There is no default here, so a missing or null key gives none.
    setting.labelFonts = JsonValue::optionalText(object, "label_fonts");
    setting.backgroundColor = JsonValue::color(object, "background_color", setting.backgroundColor);
    setting.imageType = JsonValue::text(object, "type", setting.imageType);
    // Only a present, non-null key replaces imageColors. Otherwise it stays none, which makes
    // autoPlay() true.
    if (const Json *colors = JsonValue::find(object, "type_color"))
        setting.imageColors = ImageColors::fromJson(*colors);
    // The fallback false is the same as the member's default.
    setting.hideShopInfo = JsonValue::flag(object, "hide_shop_info", false);
    setting.isCustom = JsonValue::flag(object, "is_custom", false);
    // A missing key gives an empty string, which makes hasVideoPlay() false.
    setting.backgroundVideo = JsonValue::text(object, "background_video");
    setting.background = ImageModelConverter::read(object, "background");
    setting.title = JsonValue::text(object, "title");
    return setting;
}

// These two colours have defaults, so null would read back as the default: no colour is
// written as the empty text, which reads back as no colour.
static Json writeDefaultedColor(const std::optional<QColor> &color)
{
    return color ? ColorConverter::toJson(color) : Json("");
}

Json IntroSetting::toJson() const
{
    Json json = Json::object();
    json["status"] = JsonValue::fromFlag(status);
    json["label"] = JsonValue::fromText(label);
    json["label_color"] = writeDefaultedColor(labelColor);
    // label_fonts has no default, so none is written as JSON null. A null reads back as none.
    json["label_fonts"] = JsonValue::fromOptionalText(labelFonts);
    json["background_color"] = writeDefaultedColor(backgroundColor);
    json["type"] = JsonValue::fromText(imageType);
    json["type_color"] = ImageColors::toJson(imageColors);
    json["hide_shop_info"] = JsonValue::fromFlag(hideShopInfo);
    json["is_custom"] = JsonValue::fromFlag(isCustom);
    json["background_video"] = JsonValue::fromText(backgroundVideo);
    json["background"] = ImageModelConverter::toJson(background);
    json["title"] = JsonValue::fromText(title);
    return json;
}

QString IntroSetting::toString() const
{
    // Text fields are inserted as they are, without quotes or escaping.
    return QStringLiteral("IntroSetting(status: ") + JsonValue::show(status)
        + QStringLiteral(", label: ") + label
        + QStringLiteral(", labelColor: ") + JsonValue::show(labelColor)
        + QStringLiteral(", labelFonts: ") + JsonValue::show(labelFonts)
        + QStringLiteral(", backgroundColor: ") + JsonValue::show(backgroundColor)
        + QStringLiteral(", imageType: ") + imageType
        + QStringLiteral(", imageColors: ") + ImageColors::toString(imageColors)
        + QStringLiteral(", hideShopInfo: ") + JsonValue::show(hideShopInfo)
        + QStringLiteral(", isCustom: ") + JsonValue::show(isCustom)
        + QStringLiteral(", backgroundVideo: ") + backgroundVideo
        + QStringLiteral(", background: ") + background.toString()
        + QStringLiteral(", title: ") + title + QLatin1Char(')');
}

IntroSetting IntroSetting::copyWith(const Changes &changes) const
{
    IntroSetting copy = *this;
    // Each call overwrites only when its change is set. For the optional members (labelColor,
    // labelFonts, backgroundColor, imageColors), a set change holding none clears the field.
    applyChange(copy.status, changes.status);
    applyChange(copy.label, changes.label);
    applyChange(copy.labelColor, changes.labelColor);
    applyChange(copy.labelFonts, changes.labelFonts);
    applyChange(copy.backgroundColor, changes.backgroundColor);
    applyChange(copy.imageType, changes.imageType);
    applyChange(copy.imageColors, changes.imageColors);
    applyChange(copy.hideShopInfo, changes.hideShopInfo);
    applyChange(copy.isCustom, changes.isCustom);
    applyChange(copy.backgroundVideo, changes.backgroundVideo);
    applyChange(copy.background, changes.background);
    applyChange(copy.title, changes.title);
    return copy;
}

size_t qHash(const IntroSetting &setting, size_t seed)
{
    // Optional members go through qHashOptionalColor or qHashOptional, so none and a present value
    // are hashed differently. imageColors uses ImageColors::hash.
    return qHashMulti(seed, setting.status, setting.label,
                      qHashOptionalColor(setting.labelColor), qHashOptional(setting.labelFonts),
                      qHashOptionalColor(setting.backgroundColor), setting.imageType,
                      ImageColors::hash(setting.imageColors), setting.hideShopInfo,
                      setting.isCustom, setting.backgroundVideo, setting.background,
                      setting.title);
}
