#pragma once

#include <QColor>
#include <QString>

#include <optional>

// Reads a colour from hexadecimal text: upper-cased, every "#" removed, "FF" put in front of
// exactly six characters, then read as a hexadecimal number whose low 32 bits are the colour
// (alpha in the top byte). No text, an empty result or a text that is not hexadecimal gives
// no colour; reading never fails.
class HexColor
{
public:
    static std::optional<QColor> parse(const std::optional<QString> &text);
};
