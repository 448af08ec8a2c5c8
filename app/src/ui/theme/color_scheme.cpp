/*
 * Generates a light colour scheme from a seed colour. The seed is converted to LCH, and six tonal
 * palettes are built from its hue with fixed chromas. Each role then takes one palette's tone: 40
 * for the main roles, 100 for their on-colours, 90 for containers and 10 for text on containers.
 */
#include "ui/theme/color_scheme.h"

#include "ui/theme/tonal_palette.h"

#include <algorithm>
#include <cmath>

ColorScheme ColorScheme::light(const QColor &seed)
{
    const Lch lch = Lch::fromColor(seed);
    // Primary chroma is at least 48, so a greyish seed still gives a coloured primary: a seed of
    // chroma 30 gets 48, while one of 70 keeps 70.
    const TonalPalette primary(lch.hue, std::max(lch.chroma, 48.0));
    const TonalPalette secondary(lch.hue, 16);
    // fmod wraps the hue past 360, so a seed hue of 330 gives a tertiary hue of 30.
    const TonalPalette tertiary(std::fmod(lch.hue + 60, 360), 24);
    const TonalPalette neutral(lch.hue, 4);
    const TonalPalette neutralVariant(lch.hue, 8);
    const TonalPalette error(25, 84);

    ColorScheme scheme;
    scheme.primary = primary.tone(40);
    scheme.onPrimary = primary.tone(100);
    scheme.primaryContainer = primary.tone(90);
    scheme.onPrimaryContainer = primary.tone(10);
    scheme.secondary = secondary.tone(40);
    scheme.onSecondary = secondary.tone(100);
    scheme.secondaryContainer = secondary.tone(90);
    scheme.onSecondaryContainer = secondary.tone(10);
    scheme.tertiary = tertiary.tone(40);
    scheme.onTertiary = tertiary.tone(100);
    scheme.tertiaryContainer = tertiary.tone(90);
    scheme.onTertiaryContainer = tertiary.tone(10);
    scheme.error = error.tone(40);
    scheme.onError = error.tone(100);
    scheme.errorContainer = error.tone(90);
    scheme.onErrorContainer = error.tone(10);
    scheme.background = neutral.tone(99);
    scheme.onBackground = neutral.tone(10);
    scheme.surface = neutral.tone(99);
    scheme.onSurface = neutral.tone(10);
    scheme.surfaceVariant = neutralVariant.tone(90);
    scheme.onSurfaceVariant = neutralVariant.tone(30);
    scheme.outline = neutralVariant.tone(50);
    scheme.outlineVariant = neutralVariant.tone(80);
    scheme.shadow = neutral.tone(0);
    scheme.scrim = neutral.tone(0);
    scheme.inverseSurface = neutral.tone(20);
    scheme.onInverseSurface = neutral.tone(95);
    scheme.inversePrimary = primary.tone(80);
    scheme.surfaceTint = scheme.primary;
    return scheme;
}
