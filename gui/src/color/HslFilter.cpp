/*
 * Filters colours one 8-bit ARGB pixel at a time; the colour and image overloads end in the pixel
 * overload. Each pixel passes through colourisation, hue, lightness and saturation in that order,
 * and each step works on the result of the one before. Nothing is changed in the filter itself, so
 * one const instance can serve many calls.
 */
#include "color/HslFilter.h"

#include <QHash>

#include <algorithm>

// A filter built here is not null even with zero shifts, so it differs from a default one and
// still converts images to ARGB32.
HslFilter::HslFilter(int hue, int saturation, int lightness, const QColor &colorization)
    : m_isNull(false)
    , m_hue(hue)
    , m_saturation(saturation)
    , m_lightness(lightness)
    , m_colorization(colorization)
{
}

void HslFilter::apply(quint32 *pixel) const
{
    if (m_isNull)
        return;
    int a = qAlpha(*pixel);
    int r = qRed(*pixel);
    int g = qGreen(*pixel);
    int b = qBlue(*pixel);

    if (m_colorization.isValid()) {
        a = m_colorization.alpha() * a / 256;
        r = m_colorization.red();
        g = m_colorization.green();
        b = m_colorization.blue();
    }

    // Greys are skipped because they have no hue to shift.
    if (std::max({r, g, b}) > std::min({r, g, b})) {
        float h = 0, s = 0, v = 0;
        QColor::fromRgb(r, g, b).getHsvF(&h, &s, &v);
        // The shift is at most half a turn, so one wrap is enough: a hue of 0.9 moved by 90
        // degrees gives 1.15, then 0.15.
        float shifted = static_cast<float>(h + std::clamp(m_hue, -180, 180) / 360.0);
        if (shifted < 0)
            shifted += 1;
        else if (shifted > 1)
            shifted -= 1;
        QColor rotated;
        rotated.setHsvF(shifted, s, v, 1.0f);
        r = rotated.red();
        g = rotated.green();
        b = rotated.blue();
    }

    const int lightness = std::clamp(m_lightness, -100, 100);
    // Negative values scale toward 0, positive ones close part of the gap to 255: at 50 a channel
    // of 100 gains 77, at -50 it drops to 50.
    if (lightness < 0) {
        r += r * lightness / 100;
        g += g * lightness / 100;
        b += b * lightness / 100;
    } else if (lightness > 0) {
        r += (255 - r) * lightness / 100;
        g += (255 - g) * lightness / 100;
        b += (255 - b) * lightness / 100;
    }

    const int saturation = std::clamp(m_saturation, -100, 100);
    if (saturation < 0) {
        // The mean is taken before any channel moves. At -50, (200, 100, 60) has mean 120 and
        // becomes (160, 110, 90); at -100 all three equal the mean.
        const int mean = (r + g + b) / 3;
        r += (r - mean) * saturation / 100;
        g += (g - mean) * saturation / 100;
        b += (b - mean) * saturation / 100;
    } else if (saturation > 0) {
        const int lo = std::min({r, g, b});
        const int hi = std::max({r, g, b});
        // The free distance at the nearer end bounds the step, so no channel leaves 0..255. For
        // (50, 100, 200) at 50 the room is 50 and d is 25, giving (25, 100, 225).
        const int room = std::min(lo, 255 - hi);
        const int p = saturation * room;
        const int d = p / 100;
        const int h = p / 200;
        int *channels[3] = {&r, &g, &b};
        // When two channels share an end, each takes the half step h and the single one the full
        // step d, which keeps the sum nearly constant: (50, 50, 200) at 50 becomes (38, 38, 225).
        const int atLo = int(r == lo) + int(g == lo) + int(b == lo);
        const int atHi = int(r == hi) + int(g == hi) + int(b == hi);
        if (lo == hi) {
            // grey: nothing to saturate
        } else if (atLo == 1 && atHi == 1) {
            for (int *c : channels) {
                if (*c == lo)
                    *c -= d;
                else if (*c == hi)
                    *c += d;
            }
        } else if (atLo == 2) {
            for (int *c : channels)
                *c = (*c == lo) ? *c - h : *c + d;
        } else { // a pair at the maximum
            for (int *c : channels)
                *c = (*c == hi) ? *c + h : *c - d;
        }
    }

    *pixel = qRgba(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255), std::clamp(a, 0, 255));
}

QColor HslFilter::apply(const QColor &color) const
{
    quint32 pixel = color.rgba();
    apply(&pixel);
    return QColor::fromRgba(pixel);
}

void HslFilter::apply(QColor *color) const
{
    quint32 pixel = color->rgba();
    apply(&pixel);
    color->setRgba(pixel);
}

QImage HslFilter::apply(const QImage &image) const
{
    if (m_isNull)
        return image;
    // The pixel code expects channels not multiplied by alpha, which this format provides.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    result.setDevicePixelRatio(image.devicePixelRatio());
    const int width = result.width();
    const int height = result.height();
    if (m_colorization.isValid()) {
        // A colourisation gives every pixel the same colour channels: they are worked out
        // once, and only the alpha of each pixel is scaled by the colourisation's.
        quint32 colored = 0xFF000000u;
        // The starting colour does not matter, since the colourisation replaces it; the resulting
        // alpha is masked off below.
        apply(&colored);
        const quint32 channels = colored & 0x00FFFFFFu;
        const int colorAlpha = m_colorization.alpha();
        for (int y = 0; y < height; ++y) {
            auto *line = reinterpret_cast<quint32 *>(result.scanLine(y));
            for (int x = 0; x < width; ++x) {
                // Must match the alpha formula of the pixel overload, or images and single colours
                // would differ.
                const int a = std::clamp(colorAlpha * qAlpha(line[x]) / 256, 0, 255);
                line[x] = (quint32(a) << 24) | channels;
            }
        }
        return result;
    }
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<quint32 *>(result.scanLine(y));
        for (int x = 0; x < width; ++x)
            apply(line + x);
    }
    return result;
}

void HslFilter::apply(QImage *image) const
{
    *image = apply(*image);
}

bool HslFilter::operator==(const HslFilter &other) const
{
    // Shifts are compared as stored, so hues of 180 and 200 are unequal although both act as 180.
    return m_isNull == other.m_isNull && m_hue == other.m_hue && m_saturation == other.m_saturation
        && m_lightness == other.m_lightness && m_colorization == other.m_colorization;
}

size_t HslFilter::hashCode() const
{
    if (m_isNull)
        return 0;
    // rgb() leaves out the colourisation's alpha, so filters differing only there share a hash and
    // are told apart by operator==.
    const int values[] = {m_hue, m_saturation, m_lightness, static_cast<int>(m_colorization.rgb())};
    return qHashRange(std::begin(values), std::end(values), 0);
}

size_t qHash(const HslFilter &filter, size_t)
{
    // The seed is ignored, so a filter hashes the same in every container.
    return filter.hashCode();
}
