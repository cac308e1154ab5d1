/*
 * Checks two painters of small indicator images by reading their pixels back. For the ping chart
 * the tests look at bar colours, heights, order and cell outlines at ratio 1, where a bar is one
 * pixel wide, and at image sizes for other ratios. The intercom images are compared region by
 * region with the output of createIconImage(), which shows that the right icon stands in the right
 * place and colour. One separate test looks into an icon itself, since such a comparison cannot
 * tell whether createIconImage() draws properly.
 */
#include "PingScoresIndicatorDrawer.h"
#include "UserIntercomSummaryDrawer.h"
#include "glyphs/Glyphs.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

const QColor ChartBackground(0x486787);
const QColor Green(0x008000);
const QColor Magenta(0xFF00FF);

// A 20 x 10 chart of one row at ratio 1: the cell's inside spans x 1..18 and y 1..8, and
// the newest value's bar stands in column 18 from row 8 upwards.
QImage oneRowChart(const QList<qint16> &row)
{
    // An inner list gets a cell of its own, so a single list makes one cell that fills the image.
    return PingScoresIndicatorDrawer(QList<QList<qint16>>{row}).createImage(QSize(20, 10), 1.0);
}

int barHeightInColumn(const QImage &chart, int x, const QColor &color)
{
    int height = 0;
    // Rows 0 and 9 hold the outline and are left out. Matching pixels are counted whether or not
    // they touch one another.
    for (int y = 1; y <= 8; ++y)
        height += chart.pixelColor(x, y) == color ? 1 : 0;
    return height;
}

// The sets hold room ids and stand in the order of the icons they switch on: headphones,
// microphone, eye, video camera.
UserIntercomSummary summary(qint64 userId, const FlatSet<long long> &receiveAudio, const FlatSet<long long> &streamAudio,
                            const FlatSet<long long> &receiveCamera, const FlatSet<long long> &streamCamera)
{
    return UserIntercomSummary(userId, receiveAudio, streamAudio, receiveCamera, streamCamera);
}

bool isTransparent(const QImage &image, const QRect &rect)
{
    // QRect's bottom() and right() are still inside the rectangle, hence <= in both loops:
    // QRect(10, 0, 30, 10) covers x 10..39.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

bool sameRegion(const QImage &image, const QPoint &at, const QImage &part)
{
    // The position is in device pixels, as copy() takes no account of the ratio: in an image of
    // ratio 2 the second icon of logical size 10 starts at 20. Both sides are converted to one
    // format because QImage compares formats as well as pixels.
    const QImage a = image.copy(QRect(at, part.size())).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage b = part.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The reference icon takes over the ratio of the cut-out, so that the two differ by their
    // pixels alone.
    b.setDevicePixelRatio(a.devicePixelRatio());
    return a == b;
}

} // namespace

TEST(PingScoresIndicatorDrawerTest, ColourBands)
{
    // The pairs 127/128, 255/256, 383/384 and 511/512 pin the limits between the bands. A negative
    // time falls into the first band, and the last one has no upper end.
    const struct
    {
        int pingTime;
        QRgb color;
    } cases[] = {
        {-40, 0x008000}, {0, 0x008000},   {127, 0x008000}, {128, 0xFFFF00}, {255, 0xFFFF00},
        {256, 0xFF8000}, {383, 0xFF8000}, {384, 0xFF4040}, {511, 0xFF4040}, {512, 0xFF00FF},
        {30000, 0xFF00FF},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PingScoresIndicatorDrawer::penColorByPingTime(c.pingTime), QColor(c.color)) << c.pingTime;
}

TEST(PingScoresIndicatorDrawerTest, BarsAreAtLeastOnePixelAndAtMostTheCellHigh)
{
    const struct
    {
        qint16 value;
        QRgb color;
        int height;
    } cases[] = {
        {-7, 0x008000, 1},  // below zero: still a bar of 1
        {0, 0x008000, 1},
        {32, 0x008000, 1},  // 32 x 8 / 512 = 0.5, raised to 1
        {256, 0xFF8000, 4}, // half the cell
        {512, 0xFF00FF, 8},
        {900, 0xFF00FF, 8}, // clamped to the cell, coloured by the real value
    };
    for (const auto &c : cases) {
        const QImage chart = oneRowChart({c.value});
        // Checked with ASSERT, because the pixel reads below need an image of this size.
        ASSERT_EQ(chart.size(), QSize(20, 10));
        // Unclamped, 900 would give 900 x 8 / 512, about 14 rows, which is more than the cell's 8.
        EXPECT_EQ(barHeightInColumn(chart, 18, QColor(c.color)), c.height) << c.value;
        EXPECT_EQ(chart.pixelColor(18, 8), QColor(c.color)) << c.value;
        // Column 17 keeps the background, which shows that the bar is one pixel wide.
        EXPECT_EQ(chart.pixelColor(17, 8), ChartBackground) << c.value;
    }
}

TEST(PingScoresIndicatorDrawerTest, OnlyTheNewestValuesThatFitAreDrawnRightAligned)
{
    // Eighteen columns fit; the twelve oldest values (magenta) fall off the left.
    QList<qint16> row(12, 600);
    // Thirty values in all. The zeros are the newest and give green bars of one pixel.
    row += QList<qint16>(18, 0);
    const QImage chart = oneRowChart(row);
    for (int x = 1; x <= 18; ++x)
        EXPECT_EQ(chart.pixelColor(x, 8), Green) << x;
    // The outline is scanned as well, so a bar drawn past the left edge of the cell would be found
    // too.
    for (int y = 0; y < chart.height(); ++y) {
        for (int x = 0; x < chart.width(); ++x)
            ASSERT_NE(chart.pixelColor(x, y), Magenta) << x << "," << y;
    }
    // Fewer values than columns stand at the right, one line width apart, newest last.
    const QImage few = oneRowChart({600, 0});
    EXPECT_EQ(few.pixelColor(18, 8), Green);
    EXPECT_EQ(few.pixelColor(17, 8), Magenta);
    EXPECT_EQ(few.pixelColor(16, 8), ChartBackground);
}

TEST(PingScoresIndicatorDrawerTest, CellsAreOutlinedAndEmptyRowsStayEmpty)
{
    // Two cells share the middle line: the outlines stand at x 0, 10 and 20, and the insides are
    // 1..9 and 11..19. The empty list still gets its cell.
    const QImage chart = PingScoresIndicatorDrawer(QList<QList<qint16>>{{}, {0}}).createImage(QSize(21, 10), 1.0);
    ASSERT_EQ(chart.size(), QSize(21, 10));
    const QColor outline(0x75A8DC);
    EXPECT_EQ(chart.pixelColor(0, 5), outline);
    EXPECT_EQ(chart.pixelColor(10, 5), outline);
    EXPECT_EQ(chart.pixelColor(20, 5), outline);
    for (int x = 1; x < 10; ++x)
        EXPECT_EQ(chart.pixelColor(x, 8), ChartBackground) << x;
    // Column 19 is the last one inside the second cell, where its newest value stands.
    EXPECT_EQ(chart.pixelColor(19, 8), Green);
}

TEST(PingScoresIndicatorDrawerTest, SizeAndRatio)
{
    const QImage doubled = PingScoresIndicatorDrawer(QList<QList<qint16>>{{10}}).createImage(QSize(20, 10), 2.0);
    // size() counts device pixels, so 20 x 10 at ratio 2 makes 40 x 20. The stored ratio lets Qt
    // paint it at the logical size.
    EXPECT_EQ(doubled.size(), QSize(40, 20));
    EXPECT_EQ(doubled.devicePixelRatio(), 2.0);
    // Ratios under 1 are raised to 1.
    const QImage small = PingScoresIndicatorDrawer(QList<QList<qint16>>{{10}}).createImage(QSize(20, 10), 0.5);
    EXPECT_EQ(small.size(), QSize(20, 10));
    EXPECT_EQ(small.devicePixelRatio(), 1.0);

    // No lists at all give a null image, unlike an empty list, which still gets a cell. A side of
    // zero or less gives a null image too.
    EXPECT_TRUE(PingScoresIndicatorDrawer(QList<QList<qint16>>()).createImage(QSize(20, 10), 1.0).isNull());
    EXPECT_TRUE(PingScoresIndicatorDrawer(QList<QList<qint16>>{{10}}).createImage(QSize(0, 10), 1.0).isNull());
    EXPECT_TRUE(PingScoresIndicatorDrawer(QList<QList<qint16>>{{10}}).createImage(QSize(20, 0), 1.0).isNull());
    EXPECT_TRUE(PingScoresIndicatorDrawer(QList<QList<qint16>>{{10}}).createImage(QSize(-3, 10), 1.0).isNull());
}

TEST(UserIntercomSummaryDrawerTest, AllIconsInTheirOrderAndColours)
{
    const QList<QImage> icons = UserIntercomSummaryDrawer::createAllIcons(10, 1.5);
    // The coloured and the dark form of an icon alternate, so the eye is at 4 in green and at 5 in
    // dark. The loop below relies on exactly eight entries.
    ASSERT_EQ(icons.size(), 8);
    const struct
    {
        const SvgIcon &icon;
        QColor color;
    } expected[] = {
        {Glyphs::headphonesFilled(), QColor(0x008000)}, {Glyphs::headphonesFilled(), QColor(0x003040)},
        {Glyphs::microphoneFilled(), QColor(0xB00000)}, {Glyphs::microphoneFilled(), QColor(0x003040)},
        {Glyphs::eyeFilled(), QColor(0x008000)},        {Glyphs::eyeFilled(), QColor(0x003040)},
        {Glyphs::videoCameraFilled(), QColor(0xB00000)}, {Glyphs::videoCameraFilled(), QColor(0x003040)},
    };
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(icons.at(i).size(), QSize(15, 15)) << i;
        // The 10 logical pixels at 1.5 become 15, yet the icon keeps a ratio of 1.0, unlike the
        // images from createImage().
        EXPECT_EQ(icons.at(i).devicePixelRatio(), 1.0) << i;
        EXPECT_TRUE(sameRegion(icons.at(i), QPoint(0, 0),
                               UserIntercomSummaryDrawer::createIconImage(expected[i].icon, QSize(15, 15), expected[i].color)))
            << i;
    }
}

TEST(UserIntercomSummaryDrawerTest, IconsAreTheGlyphInItsColourWithAWhiteOutline)
{
    const QImage icon = UserIntercomSummaryDrawer::createIconImage(Glyphs::microphoneFilled(), QSize(32, 32),
                                                                   UserIntercomSummaryDrawer::colorRed);
    // Opaque pixels within a few steps of the colour (the colourisation keeps 255/256 of
    // the alpha).
    const auto near = [](const QColor &c, const QColor &expected) {
        return c.alpha() >= 250 && qAbs(c.red() - expected.red()) <= 3 && qAbs(c.green() - expected.green()) <= 3
            && qAbs(c.blue() - expected.blue()) <= 3;
    };
    int red = 0;
    int white = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const QColor c = icon.pixelColor(x, y);
            red += near(c, UserIntercomSummaryDrawer::colorRed) ? 1 : 0;
            white += near(c, Qt::white) ? 1 : 0;
        }
    }
    // Low limits out of 32 x 32 = 1024 pixels: they show that both the glyph and its outline are
    // present, not how large they are.
    EXPECT_GT(red, 20);
    EXPECT_GT(white, 10);
    // The outline stays inside the image: the corners are empty.
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
}

TEST(UserIntercomSummaryDrawerTest, QuarterFormPacksThePresentIconsToTheLeft)
{
    const qint64 room = 7;
    // Only sending a camera picture: the video camera stands at the left edge.
    const UserIntercomSummaryDrawer cameraOnly(room, 2, 1, summary(2, {}, {}, {}, {room}));
    // The constructor's second argument is the user shown and the third my own user. Here 2
    // differs from 1, so the icon is dark. The width of 40 holds four places of 10, and one is
    // filled.
    const QImage image = cameraOnly.createImage(QSize(40, 10), 1.0);
    ASSERT_EQ(image.size(), QSize(40, 10));
    EXPECT_TRUE(sameRegion(image, QPoint(0, 0),
                           UserIntercomSummaryDrawer::createIconImage(Glyphs::videoCameraFilled(), QSize(10, 10),
                                                                      UserIntercomSummaryDrawer::colorDark)));
    EXPECT_TRUE(isTransparent(image, QRect(10, 0, 30, 10)));

    // My own user in colour: headphones then eye, side by side.
    const UserIntercomSummaryDrawer mine(room, 1, 1, summary(1, {room}, {}, {room, 9}, {9}));
    // Room 7 is in the first and the third set, which gives headphones and eye. The last set holds
    // just room 9, so the video camera is left out. At ratio 2 a place is 20 device pixels wide.
    const QImage colored = mine.createImage(QSize(40, 10), 2.0);
    ASSERT_EQ(colored.size(), QSize(80, 20));
    EXPECT_EQ(colored.devicePixelRatio(), 2.0);
    EXPECT_TRUE(sameRegion(colored, QPoint(0, 0),
                           UserIntercomSummaryDrawer::createIconImage(Glyphs::headphonesFilled(), QSize(20, 20),
                                                                      UserIntercomSummaryDrawer::colorGreen)));
    EXPECT_TRUE(sameRegion(colored, QPoint(20, 0),
                           UserIntercomSummaryDrawer::createIconImage(Glyphs::eyeFilled(), QSize(20, 20),
                                                                      UserIntercomSummaryDrawer::colorGreen)));
    EXPECT_TRUE(isTransparent(colored, QRect(40, 0, 40, 20)));
}

TEST(UserIntercomSummaryDrawerTest, ARoomInNoSetGivesTransparentQuartersAndNoPresentIcons)
{
    const UserIntercomSummaryDrawer drawer(7, 2, 1, summary(2, {8}, {8}, {8}, {8}));
    const QImage quarters = drawer.createImage(QSize(40, 10), 1.0);
    ASSERT_EQ(quarters.size(), QSize(40, 10));
    // The quarter form has a fixed size, so a user without icons gets an empty image rather than a
    // null one.
    EXPECT_TRUE(isTransparent(quarters, quarters.rect()));
    // The present form is as wide as its icons together; with none of them the image is null.
    EXPECT_TRUE(drawer.createImage(QSize(10, 10), 1.0, true).isNull());
    EXPECT_TRUE(drawer.createImage(QSize(0, 10), 1.0).isNull());
}

TEST(UserIntercomSummaryDrawerTest, PresentFormDrawsEachIconAtTheWholeSize)
{
    const qint64 room = 3;
    const UserIntercomSummaryDrawer drawer(room, 2, 1, summary(2, {}, {room}, {}, {room}));
    // Giving the third argument picks the present form, and its value chooses colour or dark. With
    // true the icons are red even though user 2 is not my own user 1.
    const QImage image = drawer.createImage(QSize(12, 12), 1.0, true);
    // Two icons of 12 stand side by side, which makes 24 x 12. The size passed in is that of one
    // icon, not of the whole image.
    ASSERT_EQ(image.size(), QSize(24, 12));
    EXPECT_TRUE(sameRegion(image, QPoint(0, 0),
                           UserIntercomSummaryDrawer::createIconImage(Glyphs::microphoneFilled(), QSize(12, 12),
                                                                      UserIntercomSummaryDrawer::colorRed)));
    EXPECT_TRUE(sameRegion(image, QPoint(12, 0),
                           UserIntercomSummaryDrawer::createIconImage(Glyphs::videoCameraFilled(), QSize(12, 12),
                                                                      UserIntercomSummaryDrawer::colorRed)));
    // False changes the colour alone: the first icon is still drawn at the full 12 x 12.
    const QImage dark = drawer.createImage(QSize(12, 12), 1.0, false);
    EXPECT_TRUE(sameRegion(dark, QPoint(0, 0),
                           UserIntercomSummaryDrawer::createIconImage(Glyphs::microphoneFilled(), QSize(12, 12),
                                                                      UserIntercomSummaryDrawer::colorDark)));
}
