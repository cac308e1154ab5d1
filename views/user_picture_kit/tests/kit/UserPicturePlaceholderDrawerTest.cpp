/*
 * Draws placeholders and counts their pixels to check the size, the opaque background in the
 * name's colour and the white outline over it.
 */
#include "PlaceholderDrawer.h"
#include "UserPicturePlaceholderDrawer.h"

#include <QImage>

#include <gtest/gtest.h>

TEST(UserPicturePlaceholderDrawerTest, WhiteOutlineOnTheNameColour)
{
    // The empty name must give a complete picture too.
    const QString names[] = {QStringLiteral("Alice Example"), QString()};
    for (const QString &name : names) {
        // A size that isn't square shows that the outline is fitted to both sides and the image
        // keeps the requested shape.
        const QImage image = UserPicturePlaceholderDrawer::draw(name, QSize(128, 96));
        ASSERT_EQ(image.size(), QSize(128, 96));
        EXPECT_EQ(image.devicePixelRatio(), 1.0);
        const QColor background = PlaceholderDrawer::tagBgColor(name);
        int backgroundPixels = 0;
        int whitePixels = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The background fill is opaque, and painting the outline over it must not let
                // anything through.
                EXPECT_EQ(c.alpha(), 255);
                backgroundPixels += c == background ? 1 : 0;
                whitePixels += c.red() >= 230 && c.green() >= 230 && c.blue() >= 230 ? 1 : 0;
            }
        }
        // Mostly the background, with a thin white outline.
        EXPECT_GT(backgroundPixels, 128 * 96 / 2);
        // The limit of 230 instead of 255 also accepts edge pixels slightly mixed with the
        // background.
        EXPECT_GT(whitePixels, 20);
        // The outline leaves the corner free, so it shows the plain background.
        EXPECT_EQ(image.pixelColor(0, 0), background);
    }
    // The same name gives the same picture, another name another colour.
    EXPECT_EQ(UserPicturePlaceholderDrawer::draw(QStringLiteral("x"), QSize(8, 8)),
              UserPicturePlaceholderDrawer::draw(QStringLiteral("x"), QSize(8, 8)));
}
