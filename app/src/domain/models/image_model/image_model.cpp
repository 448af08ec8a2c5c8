/*
 * Reads, writes, prints and copies a reference to an uploaded image, and builds its address from
 * the master data's static base. url() joins the base with the id and the path. provider() turns
 * that address into a QUrl only when it is a network one.
 */
#include "image_model.h"

#include "domain/models/json_value.h"
#include "domain/models/master_data/master_data.h"

ImageModel ImageModel::fromJson(const Json &json)
{
    const Json &object = JsonValue::requireObject(json, "ImageModel");
    ImageModel image;
    // With the default fallback, a missing or null key gives an empty string, and a non-string
    // value throws.
    image.id = JsonValue::text(object, "_id");
    image.path = JsonValue::text(object, "path");
    return image;
}

Json ImageModel::toJson() const
{
    Json json = Json::object();
    json["_id"] = JsonValue::fromText(id);
    json["path"] = JsonValue::fromText(path);
    return json;
}

QString ImageModel::toString() const
{
    return QStringLiteral("ImageModel(id: ") + id + QStringLiteral(", path: ") + path
        + QLatin1Char(')');
}

ImageModel ImageModel::copyWith(const Changes &changes) const
{
    ImageModel copy = *this;
    applyChange(copy.id, changes.id);
    applyChange(copy.path, changes.path);
    return copy;
}

QString ImageModel::url() const
{
    // With either part empty, the empty result also makes provider() return none, because "" does
    // not start with "http".
    if (id.isEmpty() || path.isEmpty())
        return QString();
    // The base is used exactly as stored; no slash is inserted before "upload/".
    return MasterData::instant().staticUrl + QStringLiteral("upload/") + id + QLatin1Char('/')
        + path;
}

std::optional<QUrl> ImageModel::provider() const
{
    const QString address = url();
    // The one prefix test accepts both http and https. A relative address or any other scheme
    // gives none.
    if (!address.startsWith(QStringLiteral("http")))
        return std::nullopt;
    return QUrl(address);
}

size_t qHash(const ImageModel &image, size_t seed)
{
    return qHashMulti(seed, image.id, image.path);
}
