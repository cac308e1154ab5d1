/*
 * Tests the widget that shows users' pictures in an overlapping row, with a "+N" badge for those
 * left out. Size hints and arrangements are checked as numbers. Painting is checked by composing
 * the expected row from the two caches and comparing it pixel by pixel with a grab of the widget.
 * The last test counts paint events to tell needed repaints from needless ones.
 */
#include "CaptionCache.h"
#include "OverlappingUserPicturesWidget.h"
#include "UserPictureCache.h"
#include "UserPictureEngine.h"
#include "dpi/DpiInfo.h"

#include "../fixtures/EntityWidgetsFixture.h"
#include "testkit/EncodedImages.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace entity_widgets_test;

namespace {

// Goes to the picture cache with each request, so that the expected pictures get a translucent
// black outline, about a quarter opaque.
const QColor Outline(0, 0, 0, 64);

class OverlappingUserPicturesWidgetTest : public EntityWidgetsFixture
{
protected:
    void SetUp() override
    {
        EntityWidgetsFixture::SetUp();
        // Made after the base SetUp, as it takes the fixture's context.
        widget = std::make_unique<OverlappingUserPicturesWidget>(context(), nullptr);
        // Leaves uncovered pixels transparent in the grab, as they are in expectedRow.
        widget->setAttribute(Qt::WA_TranslucentBackground);
        // The sizes in these tests are dip used as pixels, which holds only at 96 dpi.
        ASSERT_EQ(DpiInfo(widget.get()).m_logicalDpiX, 96);
    }

    void TearDown() override
    {
        // The widget has to go before the fixture takes down the context it was built with.
        widget.reset();
        EntityWidgetsFixture::TearDown();
    }

    // The row as it must look: the cache's pictures and the caption cache's badge at
    // their places, each over the one before.
    QImage expectedRow(const QSize &size, const QList<qint64> &pictureUserIds, int badgeCount, double step) const
    {
        QImage row(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined content, so it is cleared to transparent before painting.
        row.fill(0);
        QPainter painter(&row);
        painter.setRenderHint(QPainter::Antialiasing);
        int i = 0;
        for (const qint64 userId : pictureUserIds) {
            const QImage picture =
                UserPictureCache::instance(context())->userPicture(userId, QSize(20, 20), 10, 1.0, Outline);
            // Once the loop ends, i equals the number of pictures, which is the badge's position
            // in steps.
            painter.drawImage(QPointF(i++ * step, 0), picture);
        }
        if (badgeCount > 0)
            painter.drawImage(QPointF(i * step, 0),
                              CaptionCache::global()->captionImage(QStringLiteral("+%1").arg(badgeCount), QSize(20, 20)));
        return row;
    }

    // Paints until the row shows the finished pictures (the cache makes them meanwhile, and
    // may drop them again while the profile's synchronisation stores pictures).
    bool paintsAs(const QSize &size, const QList<qint64> &pictureUserIds, int badgeCount, double step)
    {
        widget->resize(size);
        return testkit::waitUntil([&] {
            settle();
            // Comparing two QImages takes their format into account, so the grab is converted to
            // the one expectedRow uses.
            const QImage painted = widget->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            return painted == expectedRow(size, pictureUserIds, badgeCount, step);
        });
    }

    std::unique_ptr<OverlappingUserPicturesWidget> widget;
};

// Both ends are included; from greater than to gives an empty set.
FlatSet<qint64> ids(int from, int to)
{
    FlatSet<qint64> result;
    for (int id = from; id <= to; ++id)
        result.insert(id);
    return result;
}

} // namespace

TEST_F(OverlappingUserPicturesWidgetTest, SizeHints)
{
    EXPECT_EQ(widget->minimumHeight(), 16);
    EXPECT_EQ(widget->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    // Without users the hint is still one picture wide.
    EXPECT_EQ(widget->sizeHint(), QSize(20, 20));
    EXPECT_EQ(widget->minimumSizeHint(), QSize(20, 20));
    widget->setUserIds({bob, carol, 5000});
    // Three pictures of 20 with gaps of 20 / 8 = 2.
    EXPECT_EQ(widget->sizeHint(), QSize(64, 20));
    widget->setUserPictureSizeInDip(32);
    // The gap grows with the picture, to 32 / 8 = 4, which makes the hint 104 by 32. The minimum
    // remains a single picture.
    EXPECT_EQ(widget->sizeHint(), QSize(3 * 32 + 2 * 4, 32));
    EXPECT_EQ(widget->minimumSizeHint(), QSize(32, 32));
}

TEST_F(OverlappingUserPicturesWidgetTest, ArrangementsOfAWidth)
{
    // Several images are spread over the width: the step is (width - 20) / (images - 1), the badge
    // counting as an image. Width 64 with three gives 44 / 2 = 22, and width 60 with six gives 40
    // / 5 = 8, the smallest step allowed. At 35 three would be 7.5 apart, so one picture and the
    // badge remain, 15 / 1 = 15 apart. A single image has step 0.
    const struct
    {
        FlatSet<qint64> userIds;
        int width;
        int pictures;
        int badgeCount;
        double step;
    } cases[] = {
        {ids(1, 3), 64, 3, 0, 22},  // the preferred width: 22 apart
        {ids(1, 10), 60, 5, 5, 8},  // six images fit: five pictures and "+5"
        {ids(1, 1), 20, 1, 0, 0},   // one picture at the left edge
        {ids(1, 2), 20, 0, 2, 0},   // only the badge, counting both
        {ids(1, 3), 36, 3, 0, 8},   // exactly the minimum step
        {ids(1, 3), 35, 1, 2, 15},  // one step short: the last two go into the badge
    };
    for (const auto &c : cases) {
        widget->setUserIds(c.userIds);
        const OverlappingUserPicturesWidget::Arrangement arranged = widget->arrangement(c.width);
        EXPECT_EQ(arranged.pictureUserIds.size(), c.pictures) << c.width;
        EXPECT_EQ(arranged.badgeCount, c.badgeCount) << c.width;
        EXPECT_DOUBLE_EQ(arranged.step, c.step) << c.width;
        // The ids start at 1, so position i must hold i + 1: the lowest ids keep their pictures
        // and the highest go into the badge.
        for (int i = 0; i < arranged.pictureUserIds.size(); ++i)
            EXPECT_EQ(arranged.pictureUserIds.at(i), i + 1);
    }
}

TEST_F(OverlappingUserPicturesWidgetTest, TenUsersInSixtyPixelsShowFivePicturesAndTheBadgeAtTheRightEdge)
{
    // Gives user 1 a stored picture, so that the row contains at least one made from stored data.
    engine()->userPictureEngine()->createOrUpdateUserPicture(1, testkit::encodedImage(QSize(8, 8), Qt::red),
                                                             UserPictureProperties());
    widget->setUserIds(ids(1, 10));
    EXPECT_TRUE(paintsAs(QSize(60, 20), {1, 2, 3, 4, 5}, 5, 8));
    // The badge's last column reaches the right edge.
    const QImage badge = CaptionCache::global()->captionImage(QStringLiteral("+5"), QSize(20, 20));
    // The badge stands at 5 * 8 = 40, so a width of 20 makes it end at 60, the width of the
    // widget.
    EXPECT_EQ(badge.size(), QSize(20, 20));
}

TEST_F(OverlappingUserPicturesWidgetTest, OnePicturesWidthShowsOneUserOrOnlyTheBadge)
{
    widget->setUserIds({bob});
    EXPECT_TRUE(paintsAs(QSize(20, 20), {bob}, 0, 0));
    widget->setUserIds({bob, carol});
    EXPECT_TRUE(paintsAs(QSize(20, 20), {}, 2, 0));
}

TEST_F(OverlappingUserPicturesWidgetTest, NothingToPaintAndNothingToRepaint)
{
    // No users have been set yet, so the grab must be fully transparent.
    EXPECT_TRUE(paintsAs(QSize(40, 20), {}, 0, 0));

    widget->setUserIds({bob, carol});
    widget->show();
    settle();
    // Counting starts after the widget has settled, so the paints caused by showing it are left
    // out.
    PaintCounter paints(widget.get());
    // The same ids in another order form an equal set, and 4242 is not in the row, so neither may
    // cause a paint.
    widget->setUserIds({carol, bob});
    emit UserPictureCache::instance(context())->userPictureChanged(4242);
    // Paints come through the event loop. Without running it, a count of zero would prove nothing.
    testkit::processEventsFor(50);
    EXPECT_EQ(paints.count, 0);
    // A change to a shown user must repaint, which also proves that the counter works.
    emit UserPictureCache::instance(context())->userPictureChanged(carol);
    EXPECT_TRUE(testkit::waitUntil([&] { return paints.count > 0; }));
}
