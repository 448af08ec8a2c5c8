#include "ui/extension/color_ext.h"

#include "domain/models/converter/color_converter.h"

QString ColorExt::toJson(const QColor &color)
{
    // The records write their colours the same way; one rule for both.
    return ColorConverter::toHex(color);
}
