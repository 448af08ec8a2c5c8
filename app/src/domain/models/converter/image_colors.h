#pragma once

#include "core/json.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

// One entry of the attract screen's custom colours: nothing, a colour, or a list of colours.
using ImageColorEntry = std::variant<std::monostate, QColor, QList<QColor>>;
using ImageColorList = QList<QList<ImageColorEntry>>;

// The custom colours, carried as a JSON text inside the JSON.
//
// Reading: null or an empty text gives none; otherwise the text must be JSON (else
// JsonDecodeError). A result that is not a list gives none; each of its elements must be a
// list (else JsonDecodeError) whose entries become: a string, the colour HexColor reads (or
// nothing); a list, the colours read from its items' text forms, unreadable ones dropped;
// anything else, nothing.
// Writing: none gives null; otherwise the same nesting, colours as 8 lower-case hexadecimal
// digits and nothing as null, encoded as one JSON text.
class ImageColors
{
public:
    static std::optional<ImageColorList> fromJson(const Json &value);
    static Json toJson(const std::optional<ImageColorList> &colors);
    // "[[Color(0xffff0000), [Color(0xff00ff00)], null]]", or "null" for none.
    static QString toString(const std::optional<ImageColorList> &colors);
    static size_t hash(const std::optional<ImageColorList> &colors, size_t seed = 0);
};
