/*
 * Checks the HSL filter, the colour helpers and the blur, mostly by exact pixel values.
 * Whole-image results are compared with a slower second calculation: the filter applied to one
 * pixel at a time, or a plain byte-wise blur written out here. The larger test images come from a
 * generator with a fixed start value, so a failure repeats on each run. Small tolerances appear
 * where blending or rotation rounds.
 */
#include "color/BlurFilter.h"
#include "color/ColorUtil.h"
#include "color/HslFilter.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// The pixel is passed by value and filtered through its address, so the caller's value stays as it
// was.
quint32 filtered(const HslFilter &filter, quint32 pixel)
{
    filter.apply(&pixel);
    return pixel;
}

TEST(HslFilterTest, NullFilterChangesNothing)
{
    const HslFilter null;
    EXPECT_TRUE(null.isNull());
    EXPECT_EQ(null.hashCode(), 0u);
    EXPECT_EQ(filtered(null, 0x80123456), 0x80123456u);
    EXPECT_EQ(null.apply(QColor(1, 2, 3, 4)), QColor(1, 2, 3, 4));

    // A filter that is not null returns ARGB32, so the kept RGB16 format shows that the image was
    // passed through.
    QImage image(2, 2, QImage::Format_RGB16);
    image.fill(Qt::red);
    EXPECT_EQ(null.apply(image).format(), QImage::Format_RGB16); // the image itself

    // Zero shifts without a colour still make a filter that is not null: it compares unequal to
    // the default one and, as the next test shows, still converts an image to ARGB32.
    const HslFilter zeros(0, 0, 0, QColor());
    EXPECT_FALSE(zeros.isNull());
    EXPECT_NE(zeros, null);
    EXPECT_EQ(zeros, HslFilter(0, 0, 0, QColor()));
    EXPECT_NE(HslFilter(1, 0, 0, QColor()), zeros);
    EXPECT_EQ(qHash(HslFilter(1, 2, 3, Qt::red)), qHash(HslFilter(1, 2, 3, Qt::red)));
}

TEST(HslFilterTest, AnImageIsFilteredPixelByPixel)
{
    QImage image(29, 17, QImage::Format_ARGB32_Premultiplied);
    quint32 state = 3;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Unsigned arithmetic wraps at 32 bits, which keeps this sequence well defined and the
            // same everywhere.
            state = state * 1664525u + 1013904223u;
            // The image stores premultiplied pixels, so the colour is premultiplied before it is
            // written. x * 8 is at most 224 and fits in a byte.
            image.setPixel(x, y, qPremultiply(qRgba(int(state >> 8) & 0xff, int(state >> 16) & 0xff, x * 8, int(state >> 24))));
        }
    }
    // Covers an opaque and a translucent colour, shifts with and without a colour, and a filter
    // with nothing to change.
    const HslFilter filters[] = {
        HslFilter(0, 0, 0, Qt::white),           HslFilter(0, 0, 0, QColor(10, 200, 30, 77)),
        HslFilter(40, -30, 20, QColor(0, 0, 255)), HslFilter(-90, 60, -40, QColor()),
        HslFilter(0, 0, 0, QColor()),
    };
    // The filter's output is not premultiplied. The reference starts from the same converted
    // pixels, because the conversion rounds and would otherwise cause differences of its own.
    const QImage unpremultiplied = image.convertToFormat(QImage::Format_ARGB32);
    for (const HslFilter &filter : filters) {
        const QImage result = filter.apply(image);
        ASSERT_EQ(result.format(), QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(result.pixel(x, y), filtered(filter, unpremultiplied.pixel(x, y))) << x << "," << y;
        }
    }
}

// One pixel before and after a filter, both as 0xAARRGGBB without premultiplication.
struct PixelCase
{
    const char *name;
    HslFilter filter;
    quint32 in;
    quint32 out;
};

TEST(HslFilterTest, PixelTable)
{
    // Lightness moves a channel part of the way to white or black: for 100, +50 gives 100 + 155 /
    // 2 = 177 (0xB1) and -50 gives 50 (0x32). Shifts beyond 100 act like 100. Desaturating 200,
    // 100, 50 gives their truncated mean, 116 (0x74). Colouring opaque white gives the colour
    // itself, but with alpha 254.
    const PixelCase cases[] = {
        {"grey lighter 50", HslFilter(0, 0, 50, QColor()), 0xFF646464, 0xFFB1B1B1},
        {"grey darker 50", HslFilter(0, 0, -50, QColor()), 0xFF646464, 0xFF323232},
        {"grey lightness 100", HslFilter(0, 0, 100, QColor()), 0xFF646464, 0xFFFFFFFF},
        {"grey lightness -100", HslFilter(0, 0, -100, QColor()), 0xFF646464, 0xFF000000},
        {"lightness bounded", HslFilter(0, 0, 150, QColor()), 0xFF646464, 0xFFFFFFFF},
        {"desaturate", HslFilter(0, -100, 0, QColor()), 0xFFC86432, 0xFF747474},
        {"saturate three apart", HslFilter(0, 50, 0, QColor()), 0xFF6496C8, 0xFF4996E3},
        {"saturate pair at minimum", HslFilter(0, 50, 0, QColor()), 0xFF6464C8, 0xFF5757E3},
        {"transparent pixel keeps alpha 0", HslFilter(0, 0, 50, QColor()), 0x00646464, 0x00B1B1B1},
        {"colourised", HslFilter(0, 0, 0, QColor(10, 20, 30)), 0xFFFFFFFF, 0xFE0A141E},
        {"colourised half alpha", HslFilter(0, 0, 0, QColor(0, 0, 0, 128)), 0x80FFFFFF, 0x40000000},
        {"hue 120 turns red green", HslFilter(120, 0, 0, QColor()), 0xFFFF0000, 0xFF00FF00},
        {"hue -120 turns red blue", HslFilter(-120, 0, 0, QColor()), 0xFFFF0000, 0xFF0000FF},
    };
    for (const PixelCase &c : cases)
        EXPECT_EQ(filtered(c.filter, c.in), c.out) << c.name << " " << std::hex << filtered(c.filter, c.in);
}

TEST(HslFilterTest, ImageKeepsRatioAndBecomesArgb32)
{
    QImage image(3, 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(100, 100, 100));
    // A ratio other than the default 1.0, so that a result which lost it would be noticed.
    image.setDevicePixelRatio(2.0);
    QImage result = HslFilter(0, 0, 50, QColor()).apply(image);
    EXPECT_EQ(result.format(), QImage::Format_ARGB32);
    EXPECT_EQ(result.devicePixelRatio(), 2.0);
    EXPECT_EQ(result.pixel(2, 1), 0xFFB1B1B1u);
    // The pointer overload changes the image in place, while the call above returned a new one and
    // left the image alone.
    HslFilter(0, 0, -100, QColor()).apply(&image);
    EXPECT_EQ(image.pixel(0, 0), 0xFF000000u);
}

TEST(ColorUtilTest, Compositing)
{
    const QColor bottom(10, 200, 30, 100);
    // A fully transparent top colour leaves the bottom as it is, including its alpha of 100; an
    // opaque one replaces it entirely.
    EXPECT_EQ(ColorUtil::combineColors(bottom, QColor(1, 2, 3, 0)), bottom);
    EXPECT_EQ(ColorUtil::combineColors(bottom, QColor(1, 2, 3)), QColor(1, 2, 3));
    EXPECT_FALSE(ColorUtil::combineColors(QList<QColor>{}).isValid());
    EXPECT_EQ(ColorUtil::combineColors(QList<QColor>{bottom}), bottom);

    const QColor halfWhiteOnBlack = ColorUtil::combineColors(QColor(0, 0, 0), QColor(255, 255, 255, 128));
    EXPECT_EQ(halfWhiteOnBlack.alpha(), 255);
    EXPECT_NEAR(halfWhiteOnBlack.red(), 128, 1);

    // Two half-transparent layers: alpha 1 - 0.5 * 0.5.
    const QColor two = ColorUtil::combineColors(QList<QColor>{QColor(255, 0, 0, 128), QColor(0, 0, 255, 128)});
    EXPECT_NEAR(two.alphaF(), 0.75, 0.01);
    // Later list entries lie on top: blue counts with about 0.5, while red shows through it with
    // about 0.5 * 0.5 = 0.25.
    EXPECT_GT(two.blue(), two.red());
}

TEST(ColorUtilTest, MeansInversionBrightness)
{
    // The mean is truncated, 255 / 2 giving 127. Alpha is not averaged: a fully transparent input
    // still gives 255.
    EXPECT_EQ(ColorUtil::arithmeticMean({QColor(0, 0, 0), QColor(255, 255, 255)}), QColor(127, 127, 127));
    EXPECT_EQ(ColorUtil::arithmeticMean({QColor(0, 0, 0, 0)}).alpha(), 255);
    EXPECT_FALSE(ColorUtil::arithmeticMean({}).isValid());
    // Each colour channel becomes 255 minus itself, while alpha is kept.
    EXPECT_EQ(ColorUtil::inverted(QColor(10, 20, 30, 40)), QColor(245, 235, 225, 40));
    EXPECT_FALSE(ColorUtil::inverted(QColor()).isValid());
    // The two greys lie on either side of the limit: 128 does not count as bright, 129 does.
    EXPECT_FALSE(ColorUtil::isBright(QColor(128, 128, 128)));
    EXPECT_TRUE(ColorUtil::isBright(QColor(129, 129, 129)));

    // Light theme: grey lifted by 60 %, then lowered by 20 %.
    const QColor disabled = ColorUtil::disabledColor(QColor(0, 0, 0), false);
    EXPECT_EQ(disabled, QColor(123, 123, 123)); // 0 -> 153 -> 153 - 30
    const QColor disabledDark = ColorUtil::disabledColor(QColor(255, 255, 255), true);
    EXPECT_EQ(disabledDark, QColor(132, 132, 132)); // 255 -> 102 -> 102 + 30
}

TEST(ColorUtilTest, ToneRotation)
{
    const QColor color(100, 50, 25, 77);
    // The target is exactly twice the colour and so has the same direction; even a full rotation
    // must then leave the colour and its alpha alone.
    const QColor same = ColorUtil::rotateRgbColorInToneDirection(color, QColor(200, 100, 50), 1.0);
    EXPECT_NEAR(same.red(), 100, 1);
    EXPECT_NEAR(same.green(), 50, 1);
    EXPECT_EQ(same.alpha(), 77);
    const QColor unrotated = ColorUtil::rotateRgbColorInToneDirection(color, QColor(0, 0, 255), 0.0);
    EXPECT_NEAR(unrotated.red(), 100, 1);
    EXPECT_NEAR(unrotated.blue(), 25, 1);

    // Full rotation of pure red toward blue gives blue of the same length.
    const QColor turned = ColorUtil::rotateRgbColorInToneDirection(QColor(255, 0, 0), QColor(0, 0, 40), 1.0);
    EXPECT_LE(turned.red(), 1);
    EXPECT_GE(turned.blue(), 254);
}

TEST(BlurFilterTest, RadiusAndRectangle)
{
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // One white pixel on a transparent image, so whatever appears elsewhere was spread by the
    // blur.
    image.setPixel(5, 5, 0xFFFFFFFF);

    // Radius 0 does not blur, but the result is still converted to the premultiplied format.
    const QImage unchanged = BlurFilter::apply(image, image.rect(), 0, false);
    EXPECT_EQ(unchanged.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(unchanged, image.convertToFormat(QImage::Format_ARGB32_Premultiplied));

    // A single pixel has no neighbour inside the rectangle to mix with, whatever the radius.
    const QImage onePixel = BlurFilter::apply(image, QRect(5, 5, 1, 1), 5, false);
    EXPECT_EQ(onePixel.pixel(5, 5), 0xFFFFFFFFu);

    const QImage blurred = BlurFilter::apply(image, image.rect(), 3, false);
    EXPECT_LT(qAlpha(blurred.pixel(5, 5)), 255);
    EXPECT_GT(qAlpha(blurred.pixel(6, 5)), 0);

    // The alpha spreads to the neighbour while its colour bytes stay 0.
    const QImage alphaOnly = BlurFilter::apply(image, image.rect(), 3, true);
    EXPECT_GT(qAlpha(alphaOnly.pixel(6, 5)), 0);
    EXPECT_EQ(qRed(alphaOnly.pixel(6, 5)), 0);

    // A rectangle reaching outside the image is clipped, never read or written outside.
    const QImage clipped = BlurFilter::apply(image, QRect(-20, 4, 100, 3), 3, false);
    EXPECT_EQ(clipped.pixel(5, 0), 0u);
    EXPECT_GT(qAlpha(clipped.pixel(7, 5)), 0);
    // A rectangle with no part inside the image leaves the pixels unchanged.
    EXPECT_EQ(BlurFilter::apply(image, QRect(50, 50, 4, 4), 3, false).pixel(5, 5), 0xFFFFFFFFu);
}

// The blur as its four passes are specified, one line and one byte at a time.
QImage specifiedBlur(const QImage &image, const QRect &rect, int strength, bool alphaOnly)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Clipping comes first because the passes below index the pixels without bounds checks.
    const QRect area = rect.intersected(result.rect());
    if (area.isEmpty())
        return result;
    // If the input already has this format, the conversion shares its data. The non-const bits()
    // detaches the result before the first write, so the input stays unchanged.
    const auto byteAt = [&](int x, int y, int byte) -> uchar & { return result.bits()[y * result.bytesPerLine() + x * 4 + byte]; };
    const auto line = [&](int x, int y, int dx, int dy, int count) {
        // On little-endian machines byte 3 of an ARGB pixel is its alpha, so starting there skips
        // the colour bytes.
        for (int byte = alphaOnly ? 3 : 0; byte < 4; ++byte) {
            // The accumulator carries four fractional bits. It starts with the first pixel of the
            // line, which this pass does not change.
            int accumulator = byteAt(x, y, byte) << 4;
            for (int i = 1; i < count; ++i) {
                uchar &b = byteAt(x + i * dx, y + i * dy, byte);
                // Moves the accumulator towards the pixel by strength sixteenths. With strength 8,
                // going from 0 to 255 gives 4080 * 8 / 16 = 2040, stored as 2040 >> 4 = 127. The
                // division truncates towards zero for falling values too, where a right shift
                // would round down.
                accumulator += ((b << 4) - accumulator) * strength / 16;
                b = uchar(accumulator >> 4);
            }
        }
    };
    // The passes run down, right, up and left. Each reads what the one before wrote, so another
    // order would give other bytes. The two backward passes spread the pixels to the sides that
    // the forward ones leave out.
    for (int x = area.left(); x <= area.right(); ++x)
        line(x, area.top(), 0, 1, area.height());
    for (int y = area.top(); y <= area.bottom(); ++y)
        line(area.left(), y, 1, 0, area.width());
    for (int x = area.left(); x <= area.right(); ++x)
        line(x, area.bottom(), 0, -1, area.height());
    for (int y = area.top(); y <= area.bottom(); ++y)
        line(area.right(), y, -1, 0, area.width());
    return result;
}

TEST(BlurFilterTest, PassesAreTheSpecifiedRunningAccumulators)
{
    QImage image(37, 23, QImage::Format_ARGB32_Premultiplied);
    quint32 state = 7;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            const int alpha = int(state >> 24);
            image.setPixel(x, y, qPremultiply(qRgba(int(state >> 8) & 0xff, int(state >> 16) & 0xff, x * 6, alpha)));
        }
    }
    // The strength is the weight in sixteenths that belongs to the radius. It is listed by hand
    // because BlurFilter takes only the radius and specifiedBlur() only the strength.
    struct Case
    {
        QRect rect;
        int radius;
        int strength;
        bool alphaOnly;
    };
    // Besides whole images, this includes a rectangle clipped to one row and one of a single
    // column, where the passes across the short side have nothing to mix.
    const Case cases[] = {
        {image.rect(), 2, 10, false}, {image.rect(), 2, 10, true},  {QRect(3, 4, 20, 11), 5, 5, false},
        {image.rect(), 1, 14, false}, {image.rect(), 17, 2, false}, {QRect(-5, 10, 100, 1), 3, 8, false},
        {QRect(30, 2, 1, 19), 9, 3, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BlurFilter::apply(image, c.rect, c.radius, c.alphaOnly), specifiedBlur(image, c.rect, c.strength, c.alphaOnly))
            << c.radius << " " << c.alphaOnly;
}

} // namespace
