/*
 * Converts the kiosk's app settings between JSON and the struct, and supports printing, copying
 * with changes and hashing. fromJson reads each key through JsonValue with its own default, and
 * toJson writes every key back under the same name.
 */
#include "app_setting.h"

#include "domain/models/json_value.h"

AppSetting AppSetting::fromJson(const Json &json)
{
    const Json &object = JsonValue::requireObject(json, "AppSetting");
    AppSetting setting;
    setting.id = JsonValue::text(object, "_id");
    // Defaults apply when a key is absent: audio 0, the birthday popup active, and points shown.
    setting.audio = JsonValue::wholeNumber(object, "audio", 0);
    setting.activeBirthdayPopup = JsonValue::flag(object, "active_birthday_popup", true);
    setting.birthdayPopup = JsonValue::text(object, "birthday_popup");
    setting.hidePoints = JsonValue::flag(object, "hide_points", false);
    return setting;
}

Json AppSetting::toJson() const
{
    Json json = Json::object();
    json["_id"] = JsonValue::fromText(id);
    // audio is written as a 64-bit JSON integer.
    json["audio"] = static_cast<std::int64_t>(audio);
    json["active_birthday_popup"] = JsonValue::fromFlag(activeBirthdayPopup);
    json["birthday_popup"] = JsonValue::fromText(birthdayPopup);
    json["hide_points"] = JsonValue::fromFlag(hidePoints);
    return json;
}

QString AppSetting::toString() const
{
    return QStringLiteral("AppSetting(id: ") + id
        + QStringLiteral(", audio: ") + JsonValue::show(audio)
        + QStringLiteral(", activeBirthdayPopup: ") + JsonValue::show(activeBirthdayPopup)
        + QStringLiteral(", birthdayPopup: ") + birthdayPopup
        + QStringLiteral(", hidePoints: ") + JsonValue::show(hidePoints) + QLatin1Char(')');
}

AppSetting AppSetting::copyWith(const Changes &changes) const
{
    AppSetting copy = *this;
    applyChange(copy.id, changes.id);
    applyChange(copy.audio, changes.audio);
    applyChange(copy.activeBirthdayPopup, changes.activeBirthdayPopup);
    applyChange(copy.birthdayPopup, changes.birthdayPopup);
    applyChange(copy.hidePoints, changes.hidePoints);
    return copy;
}

size_t qHash(const AppSetting &setting, size_t seed)
{
    // Covers all five fields, the same ones toJson writes and copyWith can change.
    return qHashMulti(seed, setting.id, setting.audio, setting.activeBirthdayPopup,
                      setting.birthdayPopup, setting.hidePoints);
}
