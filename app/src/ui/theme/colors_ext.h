#pragma once

#include "ui/theme/color_scheme.h"

// The application's colour scheme.
class ColorsExt
{
public:
    // Generated once from the brand pink, with the brand's own colours for the roles the
    // screens read: primary and secondary pink, ink on primary, dark text on the light roles,
    // the near-white surface, a white background and the brand's red for errors.
    static const ColorScheme &colorScheme();
};
