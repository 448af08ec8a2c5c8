/*
 * Converts the remote update notice between its JSON object and the AppUpdate value, and gives it
 * a text form, a modified copy and a hash. fromJson and toJson use the same four keys.
 */
#include "app_update.h"

#include "domain/models/json_value.h"

AppUpdate AppUpdate::fromJson(const Json &json)
{
    const Json &object = JsonValue::requireObject(json, "AppUpdate");
    AppUpdate update;
    update.title = JsonValue::text(object, "title");
    update.content = JsonValue::text(object, "content");
    // Passes 1 for both version keys, the same value the fields default to.
    update.version = JsonValue::wholeNumber(object, "version", 1);
    update.minimumVersion = JsonValue::wholeNumber(object, "minimum_version", 1);
    return update;
}

Json AppUpdate::toJson() const
{
    Json json = Json::object();
    json["title"] = JsonValue::fromText(title);
    json["content"] = JsonValue::fromText(content);
    json["version"] = static_cast<std::int64_t>(version);
    json["minimum_version"] = static_cast<std::int64_t>(minimumVersion);
    return json;
}

QString AppUpdate::toString() const
{
    return QStringLiteral("AppUpdate(title: ") + title
        + QStringLiteral(", content: ") + content
        + QStringLiteral(", version: ") + JsonValue::show(version)
        + QStringLiteral(", minimumVersion: ") + JsonValue::show(minimumVersion)
        + QLatin1Char(')');
}

AppUpdate AppUpdate::copyWith(const Changes &changes) const
{
    // Starts from a full copy, so a field whose Changes member is empty keeps its current value.
    AppUpdate copy = *this;
    applyChange(copy.title, changes.title);
    applyChange(copy.content, changes.content);
    applyChange(copy.version, changes.version);
    applyChange(copy.minimumVersion, changes.minimumVersion);
    return copy;
}

size_t qHash(const AppUpdate &update, size_t seed)
{
    return qHashMulti(seed, update.title, update.content, update.version, update.minimumVersion);
}
