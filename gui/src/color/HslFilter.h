#pragma once

#include <QColor>
#include <QImage>

// Shifts hue, saturation and lightness of a colour or of every pixel of an image, and
// optionally colourises it first. The default filter is null and changes nothing; the
// shifts are stored as given and bounded when applied (hue to -180..180 degrees,
// saturation and lightness to -100..100 percent).
class HslFilter
{
public:
    HslFilter() = default;
    HslFilter(int hue, int saturation, int lightness, const QColor &colorization);

    bool isNull() const { return m_isNull; }
    int hue() const { return m_hue; }
    int saturation() const { return m_saturation; }
    int lightness() const { return m_lightness; }
    const QColor &colorization() const { return m_colorization; }

    // One ARGB pixel (QRgb layout) in place.
    void apply(quint32 *pixel) const;
    QColor apply(const QColor &color) const;
    void apply(QColor *color) const;
    // A filtered ARGB32 copy with the source's device pixel ratio; a null filter
    // returns the image itself.
    QImage apply(const QImage &image) const;
    void apply(QImage *image) const;

    bool operator==(const HslFilter &other) const;
    bool operator!=(const HslFilter &other) const { return !(*this == other); }
    size_t hashCode() const;

private:
    bool m_isNull = true;
    int m_hue = 0;
    int m_saturation = 0;
    int m_lightness = 0;
    QColor m_colorization;
};

size_t qHash(const HslFilter &filter, size_t seed = 0);
