#pragma once

#include <QColor>

// The brand's colours, used across the screens.
struct BrandColors
{
    // Primary, selected states, check marks, the tab pill.
    static constexpr QRgb pink = 0xFFE0346D;
    // Titles and the button colour.
    static constexpr QRgb ink = 0xFF191A23;
    // Text and icons on light backgrounds.
    static constexpr QRgb text = 0xFF263238;
    static constexpr QRgb error = 0xFFE74C3C;
    static constexpr QRgb surface = 0xFFFFFBFA;
};
