/*
 * Keeps one program-wide MasterData record and converts records to and from JSON. The record lives
 * in a function-local static inside current(). instant() returns a reference to it and
 * setInstant() assigns over it, so a reference taken earlier shows the replaced values. fromJson
 * starts from a default-built record and passes each default field as the fallback for its key.
 */
#include "master_data.h"

#include "config/deployment_settings.h"
#include "domain/models/json_value.h"

// The static is built once, on the first call. That is when the staticUrl default reads the
// deployment settings; later changes to those settings do not reach it.
static MasterData &current()
{
    static MasterData data;
    return data;
}

MasterData MasterData::fromJson(const Json &json)
{
    const Json &object = JsonValue::requireObject(json, "MasterData");
    MasterData data;
    data.version = JsonValue::text(object, "version", data.version);
    data.staticUrl = JsonValue::text(object, "static_url", data.staticUrl);
    data.shortLink = JsonValue::text(object, "short_link", data.shortLink);
    return data;
}

Json MasterData::toJson() const
{
    Json json = Json::object();
    json["version"] = JsonValue::fromText(version);
    json["static_url"] = JsonValue::fromText(staticUrl);
    json["short_link"] = JsonValue::fromText(shortLink);
    return json;
}

QString MasterData::toString() const
{
    return QStringLiteral("MasterData(version: ") + version + QStringLiteral(", staticUrl: ")
        + staticUrl + QStringLiteral(", shortLink: ") + shortLink + QLatin1Char(')');
}

MasterData MasterData::copyWith(const Changes &changes) const
{
    MasterData copy = *this;
    applyChange(copy.version, changes.version);
    applyChange(copy.staticUrl, changes.staticUrl);
    applyChange(copy.shortLink, changes.shortLink);
    return copy;
}

const MasterData &MasterData::instant()
{
    return current();
}

void MasterData::setInstant(const MasterData &data)
{
    // Copy-assigns into the shared static rather than rebinding it. Every reference handed out by
    // instant() stays valid and sees the new fields.
    current() = data;
}

QString MasterData::defaultStaticUrl()
{
    return DeploymentSettings::current().staticUrl;
}

QString MasterData::defaultShortLink()
{
    return QStringLiteral("https://s.tamsel.app/");
}

size_t qHash(const MasterData &data, size_t seed)
{
    // Hashes the same three fields that the defaulted operator== compares, so equal records hash
    // alike.
    return qHashMulti(seed, data.version, data.staticUrl, data.shortLink);
}
