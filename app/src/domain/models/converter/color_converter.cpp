/*
 * Reads and writes optional colours as JSON text, with null meaning no colour.
 */
#include "color_converter.h"

#include "domain/models/converter/hex_color.h"
#include "domain/models/json_value.h"

std::optional<QColor> ColorConverter::fromJson(const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    if (!value.is_string())
        throw JsonDecodeError(std::string("expected a colour text, got ") + value.type_name());
    // A text that HexColor cannot read gives no colour here rather than an error.
    return HexColor::parse(JsonValue::toQString(value.get_ref<const std::string &>()));
}

Json ColorConverter::toJson(const std::optional<QColor> &color)
{
    return color ? Json(JsonValue::toStdString(toHex(*color))) : Json();
}

QString ColorConverter::toHex(const QColor &color)
{
    // Zero-padded to eight lower-case digits of the ARGB value; semi-transparent blue with alpha
    // 0x80 gives "800000ff".
    return QStringLiteral("%1").arg(color.rgba(), 8, 16, QLatin1Char('0'));
}
