#pragma once

#include "core/json.h"

#include <QColor>
#include <QString>

#include <optional>

// A colour in JSON: read with HexColor from a text, written as 8 lower-case hexadecimal
// digits, alpha first, without "#" (opaque white is "ffffffff"); no colour is null.
class ColorConverter
{
public:
    // Null gives no colour; a text is read with HexColor; any other value throws
    // JsonDecodeError.
    static std::optional<QColor> fromJson(const Json &value);
    static Json toJson(const std::optional<QColor> &color);
    static QString toHex(const QColor &color);
};
