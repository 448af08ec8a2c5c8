#pragma once

#include <QColor>

// A colour in CIE L*C*h (D65): lightness 0..100, chroma, hue in degrees.
struct Lch
{
    double lightness = 0;
    double chroma = 0;
    double hue = 0;

    static Lch fromColor(const QColor &color);
};

// A family of colours of one hue and chroma that differ only in tone (the CIE lightness
// L*, 0 black to 100 white). Where the asked chroma does not fit into sRGB at a tone, the
// colour keeps its hue and tone and takes the highest chroma that fits.
class TonalPalette
{
public:
    TonalPalette(double hue, double chroma) : m_hue(hue), m_chroma(chroma) { }

    double hue() const { return m_hue; }
    double chroma() const { return m_chroma; }
    QColor tone(double tone) const;

private:
    double m_hue;
    double m_chroma;
};
