#include "impl/Utils.h"

#include "dpi/DpiInfo.h"

#include <gtest/gtest.h>

using screen_sharing_gui_impl::Utils;

namespace {

const QColor Yellow128 = QColor::fromRgba(0x80ffff00);

bool isTransparent(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) == 0;
}

// A pixel of the spot outside the pointer: the spot's colour (premultiplied alpha).
bool isSpot(const QImage &image, int x, int y, const QColor &color)
{
    const QColor pixel = QColor::fromRgba(image.pixel(x, y));
    return qAbs(pixel.alpha() - color.alpha()) <= 2 && qAbs(pixel.red() - color.red()) <= 3
        && qAbs(pixel.green() - color.green()) <= 3 && qAbs(pixel.blue() - color.blue()) <= 3;
}

struct Case
{
    const char *name;
    int size;
    int radius;
    QColor color;
    double ratio;
    int side;
    bool spot;
};

TEST(RemoteCursorImageTest, SideSpotAndPointerFollowTheStyle)
{
    const Case cases[] = {
        {"defaults", 18, 24, Yellow128, 1.0, 48, true},
        {"no spot radius", 18, 0, Yellow128, 1.0, 36, false},
        {"invisible colour keeps the side", 18, 24, QColor(255, 0, 0, 0), 1.0, 48, false},
        {"spot smaller than the pointer", 18, 10, Yellow128, 1.0, 36, true},
        {"ratio 2", 18, 24, Yellow128, 2.0, 96, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage made = Utils::createRemoteCursorImage(c.size, c.radius, c.color, DpiInfo(96, 96, c.ratio));
        ASSERT_EQ(made.size(), QSize(c.side, c.side));
        EXPECT_EQ(made.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_DOUBLE_EQ(made.devicePixelRatio(), c.ratio);
        const QImage image = made.convertToFormat(QImage::Format_ARGB32);
        const int centre = c.side / 2;
        // The corners lie outside any spot.
        EXPECT_TRUE(isTransparent(image, 0, 0));
        // Up and left of the tip only the spot may be.
        const int offset = int(4 * c.ratio);
        if (c.spot)
            EXPECT_TRUE(isSpot(image, centre - offset, centre - offset, c.color))
                << std::hex << image.pixel(centre - offset, centre - offset);
        else
            EXPECT_TRUE(isTransparent(image, centre - offset, centre - offset))
                << std::hex << image.pixel(centre - offset, centre - offset);
        // Below and right of the tip the pointer is opaque and white inside, with a dark outline.
        const QColor inside = QColor::fromRgba(image.pixel(centre + int(3 * c.ratio), centre + int(8 * c.ratio)));
        EXPECT_EQ(inside.alpha(), 255);
        EXPECT_GT(inside.red() + inside.green() + inside.blue(), 600);
        bool hasOutline = false;
        for (int y = centre; y < c.side && !hasOutline; ++y) {
            for (int x = centre; x < c.side && !hasOutline; ++x) {
                const QColor pixel = QColor::fromRgba(image.pixel(x, y));
                hasOutline = pixel.alpha() == 255 && pixel.red() + pixel.green() + pixel.blue() < 60;
            }
        }
        EXPECT_TRUE(hasOutline);
        // Nothing of the pointer up and right of the tip (it points up and left).
        const int probe = centre + int(8 * c.ratio);
        if (!c.spot)
            EXPECT_TRUE(isTransparent(image, probe, centre - offset));
    }
}

} // namespace
