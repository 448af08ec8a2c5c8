/*
 * Converts the attract screen's custom colours between nested lists and a JSON text that itself
 * holds JSON. fromJson parses the outer text, then readEntry turns each inner element into an
 * ImageColorEntry. toJson builds the same nesting with writeEntry and dumps it to one string, so
 * the written form is read back through the same path. toString and hash walk the nesting in the
 * same way.
 */
#include "image_colors.h"

#include "domain/models/converter/color_converter.h"
#include "domain/models/converter/hex_color.h"
#include "domain/models/json_value.h"

// The text form of a list item: a string as it is, a number in decimal; other values have
// no hexadecimal text form.
static std::optional<QString> itemText(const Json &item)
{
    if (item.is_string())
        return JsonValue::toQString(item.get_ref<const std::string &>());
    // A number becomes decimal text that is then read as hexadecimal. For example, 123456 becomes
    // the text "123456", six digits that HexColor extends to 0xff123456.
    if (item.is_number())
        return JsonNumber::fromJson(item).toString();
    return std::nullopt;
}

static ImageColorEntry readEntry(const Json &entry)
{
    if (entry.is_string()) {
        const auto color = HexColor::parse(JsonValue::toQString(entry.get_ref<const std::string &>()));
        return color ? ImageColorEntry(*color) : ImageColorEntry();
    }
    if (entry.is_array()) {
        QList<QColor> colors;
        for (const Json &item : entry) {
            const auto text = itemText(item);
            // Items that are neither strings nor numbers, or whose text HexColor cannot read, are
            // dropped, so the list can be shorter than its input.
            if (!text)
                continue;
            if (const auto color = HexColor::parse(*text))
                colors.append(*color);
        }
        return colors;
    }
    return ImageColorEntry();
}

static Json writeEntry(const ImageColorEntry &entry)
{
    // A single colour goes through ColorConverter, so it is written as an eight-digit text that
    // HexColor reads back.
    if (const auto *color = std::get_if<QColor>(&entry))
        return ColorConverter::toJson(*color);
    if (const auto *colors = std::get_if<QList<QColor>>(&entry)) {
        Json list = Json::array();
        for (const QColor &color : *colors)
            list.push_back(ColorConverter::toJson(color));
        return list;
    }
    // The empty entry is written as null, which readEntry turns back into an empty entry.
    return Json();
}

static QString showEntry(const ImageColorEntry &entry)
{
    if (const auto *color = std::get_if<QColor>(&entry))
        return JsonValue::show(std::optional<QColor>(*color));
    if (const auto *colors = std::get_if<QList<QColor>>(&entry))
        return showList(*colors, [](const QColor &color) {
            return JsonValue::show(std::optional<QColor>(color));
        });
    return QStringLiteral("null");
}

std::optional<ImageColorList> ImageColors::fromJson(const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    if (!value.is_string())
        throw JsonKeyDecodeError(std::string("expected string for key \"type_color\", got ")
                                     + value.type_name(),
                                 "IntroSetting", "type_color");
    const std::string &text = value.get_ref<const std::string &>();
    // An empty text counts as no colours rather than as invalid JSON.
    if (text.empty())
        return std::nullopt;

    const Json parsed = JsonValue::parse(text);
    // Valid JSON that is not a list, such as an object, also gives no colours instead of an error.
    if (!parsed.is_array())
        return std::nullopt;

    ImageColorList colors;
    colors.reserve(static_cast<qsizetype>(parsed.size()));
    for (const Json &inner : parsed) {
        if (!inner.is_array())
            throw JsonKeyDecodeError(std::string("expected a list of colour entries, got ")
                                         + inner.type_name(),
                                     "IntroSetting", "type_color");
        QList<ImageColorEntry> entries;
        entries.reserve(static_cast<qsizetype>(inner.size()));
        for (const Json &entry : inner)
            entries.append(readEntry(entry));
        colors.append(entries);
    }
    return colors;
}

Json ImageColors::toJson(const std::optional<ImageColorList> &colors)
{
    if (!colors)
        return Json();
    Json outer = Json::array();
    for (const QList<ImageColorEntry> &entries : *colors) {
        Json inner = Json::array();
        for (const ImageColorEntry &entry : entries)
            inner.push_back(writeEntry(entry));
        outer.push_back(std::move(inner));
    }
    // The finished list is stored as its serialized text, which is the string form fromJson
    // expects.
    return outer.dump();
}

QString ImageColors::toString(const std::optional<ImageColorList> &colors)
{
    if (!colors)
        return QStringLiteral("null");
    return showList(*colors, [](const QList<ImageColorEntry> &entries) {
        return showList(entries, showEntry);
    });
}

size_t ImageColors::hash(const std::optional<ImageColorList> &colors, size_t seed)
{
    if (!colors)
        return qHash(0, seed);
    for (const QList<ImageColorEntry> &entries : *colors) {
        seed = qHash(entries.size(), seed);
        for (const ImageColorEntry &entry : entries) {
            // The variant index goes into the hash, so an empty entry and an empty list of colours
            // hash differently.
            seed = qHash(entry.index(), seed);
            if (const auto *color = std::get_if<QColor>(&entry))
                seed = qHash(color->rgba(), seed);
            else if (const auto *list = std::get_if<QList<QColor>>(&entry))
                for (const QColor &c : *list)
                    seed = qHash(c.rgba(), seed);
        }
    }
    return qHash(colors->size(), seed);
}
