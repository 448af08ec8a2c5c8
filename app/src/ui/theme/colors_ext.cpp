/*
 * Builds the application scheme once: a light scheme generated from the brand pink, with the roles
 * the screens read then overwritten by the brand's own colours.
 */
#include "ui/theme/colors_ext.h"

#include "ui/theme/brand_colors.h"

static ColorScheme makeColorScheme()
{
    ColorScheme scheme = ColorScheme::light(QColor::fromRgba(BrandColors::pink));
    scheme.primary = QColor::fromRgba(BrandColors::pink);
    scheme.onPrimary = QColor::fromRgba(BrandColors::ink);
    scheme.secondary = QColor::fromRgba(BrandColors::pink);
    scheme.onSecondary = QColor::fromRgba(BrandColors::text);
    scheme.surface = QColor::fromRgba(BrandColors::surface);
    scheme.onSurface = QColor::fromRgba(BrandColors::text);
    scheme.background = QColor::fromRgba(0xFFFFFFFF);
    scheme.onBackground = QColor::fromRgba(BrandColors::text);
    scheme.error = QColor::fromRgba(BrandColors::error);
    scheme.onError = QColor::fromRgba(BrandColors::surface);
    return scheme;
}

const ColorScheme &ColorsExt::colorScheme()
{
    // Initialised on the first call and shared afterwards; the returned reference stays valid for
    // the program's lifetime.
    static const ColorScheme scheme = makeColorScheme();
    return scheme;
}
