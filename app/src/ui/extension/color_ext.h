#pragma once

#include <QColor>
#include <QString>

// Colours written out as text.
class ColorExt
{
public:
    // The 32-bit value (alpha first) as 8 lower-case hexadecimal digits without "#":
    // opaque white is "ffffffff", 0x0000FF00 is "0000ff00".
    static QString toJson(const QColor &color);
};
