/*
 * Converts between sRGB and CIE L*C*h under a D65 white, and builds palette tones from that
 * conversion. Lch::fromColor goes from sRGB to linear RGB, then XYZ, Lab and polar form.
 * linearRgbOf runs the reverse path, and inGamut turns its result into an 8-bit QColor only when
 * every channel fits. TonalPalette::tone tries inGamut at full chroma first. When that fails, it
 * searches for the largest chroma that fits.
 */
#include "ui/theme/tonal_palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

// D65 white point.
constexpr double whiteX = 95.047;
constexpr double whiteY = 100.0;
constexpr double whiteZ = 108.883;

double toLinear(double channel)
{
    // Undoes the sRGB transfer curve: linear below 0.04045, a 2.4 power above it; fromLinear is
    // the inverse.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double fromLinear(double linear)
{
    return linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

double labF(double t)
{
    // Epsilon is (6/29)^3 and kappa the slope of the linear part near black, so the cube-root and
    // linear branches meet without a jump.
    constexpr double epsilon = 216.0 / 24389.0;
    constexpr double kappa = 24389.0 / 27.0;
    return t > epsilon ? std::cbrt(t) : (kappa * t + 16) / 116;
}

double labFInverse(double f)
{
    constexpr double epsilon = 216.0 / 24389.0;
    constexpr double kappa = 24389.0 / 27.0;
    const double cube = f * f * f;
    return cube > epsilon ? cube : (116 * f - 16) / kappa;
}

// Linear sRGB channels of an L*C*h colour; outside 0..1 when the colour is out of gamut.
std::array<double, 3> linearRgbOf(double lightness, double chroma, double hue)
{
    const double radians = hue * std::numbers::pi / 180;
    const double a = chroma * std::cos(radians);
    const double b = chroma * std::sin(radians);
    const double fy = (lightness + 16) / 116;
    const double fx = fy + a / 500;
    const double fz = fy - b / 200;
    const double x = labFInverse(fx) * whiteX / 100;
    const double y = labFInverse(fy) * whiteY / 100;
    const double z = labFInverse(fz) * whiteZ / 100;
    return {
        3.2404542 * x - 1.5371385 * y - 0.4985314 * z,
        -0.9692660 * x + 1.8760108 * y + 0.0415560 * z,
        0.0556434 * x - 0.2040259 * y + 1.0572252 * z,
    };
}

std::optional<QColor> inGamut(double lightness, double chroma, double hue)
{
    // Tolerance for rounding, so a channel a hair outside 0..1 still counts as fitting; the clamps
    // below pull it back before rounding to 0..255.
    constexpr double slack = 1e-7;
    const auto rgb = linearRgbOf(lightness, chroma, hue);
    for (const double channel : rgb) {
        if (channel < -slack || channel > 1 + slack)
            return std::nullopt;
    }
    const auto to8 = [](double linear) {
        return int(std::lround(std::clamp(fromLinear(std::clamp(linear, 0.0, 1.0)), 0.0, 1.0) * 255));
    };
    return QColor(to8(rgb[0]), to8(rgb[1]), to8(rgb[2]));
}

} // namespace

Lch Lch::fromColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    const double r = toLinear(rgb.redF());
    const double g = toLinear(rgb.greenF());
    const double b = toLinear(rgb.blueF());
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) * 100;
    const double y = (0.2126729 * r + 0.7151522 * g + 0.0721750 * b) * 100;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) * 100;
    const double fx = labF(x / whiteX);
    const double fy = labF(y / whiteY);
    const double fz = labF(z / whiteZ);
    const double lightness = 116 * fy - 16;
    const double a = 500 * (fx - fy);
    const double bb = 200 * (fy - fz);
    double hue = std::atan2(bb, a) * 180 / std::numbers::pi;
    // atan2 yields -180..180 degrees; negative hues wrap, for example -30 becomes 330.
    if (hue < 0)
        hue += 360;
    return {lightness, std::hypot(a, bb), hue};
}

QColor TonalPalette::tone(double tone) const
{
    tone = std::clamp(tone, 0.0, 100.0);
    if (const auto exact = inGamut(tone, m_chroma, m_hue))
        return *exact;
    // The greatest chroma that still fits, by bisection (chroma 0 is always in gamut).
    double low = 0;
    double high = m_chroma;
    // Each pass halves the interval, leaving a width of m_chroma / 2^32. low stays on the fitting
    // side and high on the failing side.
    for (int i = 0; i < 32; ++i) {
        const double middle = (low + high) / 2;
        if (inGamut(tone, middle, m_hue))
            low = middle;
        else
            high = middle;
    }
    // Uses low, the largest chroma found that fits, so hue and tone are kept and only the chroma
    // drops.
    return *inGamut(tone, low, m_hue);
}
