/*
 * Converts a home-screen banner between its JSON object and the BannerSlider value, with text,
 * copy and hash forms. The two image keys go through local helpers that keep "no image" distinct
 * from an image. Colours are read with JsonValue::color and written with ColorConverter. toJson
 * writes every key, with null for an absent image or colour.
 */
#include "banner_slider.h"

#include "domain/models/converter/color_converter.h"
#include "domain/models/json_value.h"

static std::optional<ImageModel> readImageObject(const Json &object, const char *key)
{
    const Json *value = JsonValue::find(object, key);
    // A missing key gives no image; a present value that is not an object throws
    // JsonKeyDecodeError naming this key.
    if (!value)
        return std::nullopt;
    if (!value->is_object())
        throw JsonKeyDecodeError(std::string("expected object for key \"") + key + "\", got "
                                     + value->type_name(),
                                 "BannerSlider", key);
    return ImageModel::fromJson(*value);
}

static Json writeImage(const std::optional<ImageModel> &image)
{
    // No image is written as JSON null.
    return image ? image->toJson() : Json();
}

static QString showImage(const std::optional<ImageModel> &image)
{
    return image ? image->toString() : QStringLiteral("null");
}

BannerSlider BannerSlider::fromJson(const Json &json)
{
    const Json &object = JsonValue::requireObject(json, "BannerSlider");
    BannerSlider banner;
    banner.background = readImageObject(object, "background");
    banner.title = JsonValue::text(object, "title");
    banner.titleColor = JsonValue::color(object, "title_color");
    banner.content = JsonValue::text(object, "content");
    banner.contentColor = JsonValue::color(object, "content_color");
    banner.foreground = readImageObject(object, "foreground");
    return banner;
}

Json BannerSlider::toJson() const
{
    Json json = Json::object();
    json["background"] = writeImage(background);
    json["title"] = JsonValue::fromText(title);
    json["title_color"] = ColorConverter::toJson(titleColor);
    json["content"] = JsonValue::fromText(content);
    json["content_color"] = ColorConverter::toJson(contentColor);
    json["foreground"] = writeImage(foreground);
    return json;
}

QString BannerSlider::toString() const
{
    return QStringLiteral("BannerSlider(background: ") + showImage(background)
        + QStringLiteral(", title: ") + title
        + QStringLiteral(", titleColor: ") + JsonValue::show(titleColor)
        + QStringLiteral(", content: ") + content
        + QStringLiteral(", contentColor: ") + JsonValue::show(contentColor)
        + QStringLiteral(", foreground: ") + showImage(foreground) + QLatin1Char(')');
}

BannerSlider BannerSlider::copyWith(const Changes &changes) const
{
    BannerSlider copy = *this;
    // The image and colour members of Changes wrap an optional, so a change can carry "no image"
    // or "no colour" as the new value.
    applyChange(copy.background, changes.background);
    applyChange(copy.title, changes.title);
    applyChange(copy.titleColor, changes.titleColor);
    applyChange(copy.content, changes.content);
    applyChange(copy.contentColor, changes.contentColor);
    applyChange(copy.foreground, changes.foreground);
    return copy;
}

size_t qHash(const BannerSlider &banner, size_t seed)
{
    // The optional fields go through helper functions instead of straight into qHashMulti; all six
    // fields that == compares are included.
    return qHashMulti(seed, qHashOptional(banner.background), banner.title,
                      qHashOptionalColor(banner.titleColor), banner.content,
                      qHashOptionalColor(banner.contentColor), qHashOptional(banner.foreground));
}
