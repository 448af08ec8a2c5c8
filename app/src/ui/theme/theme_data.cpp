/*
 * Copy of a theme with its new primary colour in both places.
 */
#include "ui/theme/theme_data.h"

ThemeData ThemeData::withPrimaryColor(const QColor &color) const
{
    ThemeData copy = *this;
    copy.primaryColor = color;
    copy.colorScheme.primary = color;
    return copy;
}
