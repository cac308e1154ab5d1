// The room intercom summary strip rendered into images at device pixel ratios 1 and 2,
// over the room summaries that users' intercom switches produce in a real model.
#include "RoomIntercomSummaryWidget.h"
#include "impl/RoomIntercomSummaryIndicator.h"

#include "UserIntercomSummary.h"
#include "UserPool.h"
#include "intercom/IntercomState.h"
#include "UserEngine.h"
#include "color/HslFilter.h"
#include "glyphs/Glyphs.h"
#include "svg_icon/SvgIcon.h"

#include "../fixtures/IntercomFixture.h"

#include <QPainter>
#include <QSignalSpy>

#include <cmath>

namespace {

using intercom_view_kit_impl::RoomIntercomSummaryIndicator;

const QColor TagBg(0, 114, 184);

class RoomIntercomSummaryTest : public intercom_test::IntercomFixture
{
protected:
    qint64 userId(const char *name) const
    {
        return engine()->userEngine()->findUserByUserName(QString::fromLatin1(name)).userId();
    }

    // The user's switches in the room: listen, talk, watch, stream.
    void setSwitches(qint64 user, qint64 room, bool listen, bool talk, bool watch, bool stream)
    {
        auto set = [&](bool on) { return on ? FlatSet<long long>(QList<long long>{room}) : FlatSet<long long>(); };
        model()->userPool()->getOrCreateCUser(user)->setUserIntercomSummary(
            UserIntercomSummary(user, set(listen), set(talk), set(watch), set(stream)));
    }

    // The strip as the indicator draws it at the ratio, on a 96 DPI image.
    static QImage renderAt(RoomIntercomSummaryIndicator *indicator, double ratio)
    {
        const QSize size = indicator->minimumSize(DpiInfo(96, 96, ratio));
        QImage image(int(std::lround(size.width() * ratio)), int(std::lround(size.height() * ratio)),
                     QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        indicator->render(&painter);
        return image;
    }

    // The pixels of slot i (0..3) of the strip, in image pixels.
    static QImage slotOf(const QImage &strip, int i) { return strip.copy(i * strip.width() / 4, 0, strip.width() / 4, strip.height()); }

    static int count(const QImage &image, const std::function<bool(QColor)> &test)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                n += test(image.pixelColor(x, y)) ? 1 : 0;
        }
        return n;
    }

    static int maxAlpha(const QImage &image)
    {
        int a = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                a = std::max(a, image.pixelColor(x, y).alpha());
        }
        return a;
    }

    // The left quarter of the icon of the slot (clear of its tag), as drawn at p pixels.
    static QImage iconLeft(const QImage &strip, int slot, int p)
    {
        return slotOf(strip, slot).copy(0, p / 2, p / 4, p).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

    static QImage expectedIconLeft(const SvgIcon &icon, int p, const HslFilter *filter)
    {
        QImage image = icon.toImage(QSize(p, p), Qt::IgnoreAspectRatio);
        if (filter)
            filter->apply(&image);
        return image.copy(0, 0, p / 4, p).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
};

TEST_F(RoomIntercomSummaryTest, SizesFollowTheIndicatorSizeAndCentring)
{
    RoomIntercomSummaryIndicator indicator(general, model(), nullptr);
    struct Case
    {
        int sizeInDip;
        bool centring;
        QSize expected;
    };
    // Width round(((s + 6) / 2 + s) * 4); height s + (s + 6) / 2, or 2s + 6 when centred.
    const Case cases[] = {{16, false, {108, 27}}, {16, true, {108, 38}}, {20, false, {132, 33}}, {11, true, {78, 28}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sizeInDip);
        indicator.setIndicatorSizeInDip(c.sizeInDip);
        indicator.setVerticalCentringEnabled(c.centring);
        for (const double ratio : {1.0, 2.0}) {
            EXPECT_EQ(indicator.minimumSize(DpiInfo(96, 96, ratio)), c.expected);
            const QImage image = renderAt(&indicator, ratio);
            EXPECT_EQ(indicator.cachedImage().size(), c.expected * ratio);
            EXPECT_EQ(indicator.cachedImage().devicePixelRatio(), ratio);
        }
    }
    // A scale of 1.5 (144 DPI) makes s = 24 of 16 dip.
    indicator.setIndicatorSizeInDip(16);
    indicator.setVerticalCentringEnabled(false);
    EXPECT_EQ(indicator.minimumSize(DpiInfo(144, 144, 1.0)), QSize(156, 24 + 15));
}

TEST_F(RoomIntercomSummaryTest, NobodyOnTheIntercomShowsFourFaintIconsWithoutTags)
{
    RoomIntercomSummaryIndicator indicator(general, model(), nullptr);
    for (const double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage strip = renderAt(&indicator, ratio);
        for (int i = 0; i < 4; ++i) {
            const QImage slot = slotOf(strip, i);
            EXPECT_GT(maxAlpha(slot), 0);
            EXPECT_LE(maxAlpha(slot), 26); // opacity 0.1
        }
    }
}

TEST_F(RoomIntercomSummaryTest, MyUserGreenOthersInOwnColoursWithCountTags)
{
    RoomIntercomSummaryWidget widget(general, model(), nullptr);
    RoomIntercomSummaryIndicator *indicator = widget.indicator();
    const qint64 me = model()->myUserId();
    const qint64 bob = userId("bob");
    const qint64 carol = userId("carol");
    ASSERT_GT(bob, 0);
    ASSERT_GT(carol, 0);
    QSignalSpy changed(indicator, &RoomIntercomSummaryIndicator::changed);
    setSwitches(me, general, true, false, false, false);
    setSwitches(bob, general, false, true, false, false);
    setSwitches(carol, general, false, true, false, false);
    ASSERT_TRUE(testkit::waitUntil([&] { return changed.count() >= 3; }));

    const HslFilter green(0, 0, 0, QColor(52, 110, 0));
    for (const double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const int p = int(std::lround(16 * ratio));
        const QImage strip = renderAt(indicator, ratio);
        // Headphones: my user listens, green; a tag.
        EXPECT_EQ(iconLeft(strip, 0, p), expectedIconLeft(Glyphs::headphonesFilled(), p, &green));
        // Microphone: two others talk, the icon's own colours; a tag.
        EXPECT_EQ(iconLeft(strip, 1, p), expectedIconLeft(Glyphs::microphoneFilled(), p, nullptr));
        auto isTagBg = [](QColor c) { return c == TagBg; };
        EXPECT_GT(count(slotOf(strip, 0), isTagBg), 0);
        EXPECT_GT(count(slotOf(strip, 1), isTagBg), 0);
        // Eye and camera: nobody, faint and without tags.
        EXPECT_EQ(count(slotOf(strip, 2), isTagBg), 0);
        EXPECT_LE(maxAlpha(slotOf(strip, 3)), 26);
    }

    // The tag's background spans its height less shadow and stroke on both sides: at ratio 2
    // p = 32 > 20 makes a big tag, 38 high with shadow 3 and stroke 2; at ratio 1 it is
    // 20 high with shadow 2 and stroke 1 (rounded ends may cost an anti-aliased row).
    struct TagCase
    {
        double ratio;
        int innerHeight;
    };
    for (const TagCase c : {TagCase{2.0, 38 - 10}, TagCase{1.0, 20 - 6}}) {
        SCOPED_TRACE(c.ratio);
        const QImage slot = slotOf(renderAt(indicator, c.ratio), 1);
        int top = -1, bottom = -1;
        for (int y = 0; y < slot.height(); ++y) {
            for (int x = 0; x < slot.width(); ++x) {
                if (slot.pixelColor(x, y) == TagBg) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                }
            }
        }
        EXPECT_NEAR(bottom - top + 1, c.innerHeight, 2);
    }
}

TEST_F(RoomIntercomSummaryTest, TheImageIsCachedUntilACountChanges)
{
    RoomIntercomSummaryIndicator indicator(general, model(), nullptr);
    QSignalSpy changed(&indicator, &RoomIntercomSummaryIndicator::changed);
    renderAt(&indicator, 1.0);
    const qint64 key = indicator.cachedImage().cacheKey();
    renderAt(&indicator, 1.0);
    EXPECT_EQ(indicator.cachedImage().cacheKey(), key);

    // The same size again: nothing dropped, nothing emitted.
    indicator.setIndicatorSizeInDip(16);
    indicator.setVerticalCentringEnabled(false);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(indicator.cachedImage().cacheKey(), key);

    // Another room's change leaves the image alone.
    cRoom(design);
    setSwitches(userId("bob"), design, true, false, false, false);
    ASSERT_TRUE(testkit::waitUntil([&] { return !cRoom(design)->roomIntercomSummary().listenInRoomUserIds().isEmpty(); }));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(indicator.cachedImage().cacheKey(), key);

    // This room's change drops it and the next render makes a new one.
    setSwitches(userId("bob"), general, true, false, false, false);
    ASSERT_TRUE(testkit::waitUntil([&] { return changed.count() == 1; }));
    EXPECT_TRUE(indicator.cachedImage().isNull());
    renderAt(&indicator, 1.0);
    EXPECT_NE(indicator.cachedImage().cacheKey(), key);

    // Another ratio makes a new image as well.
    const qint64 key1 = indicator.cachedImage().cacheKey();
    renderAt(&indicator, 2.0);
    EXPECT_NE(indicator.cachedImage().cacheKey(), key1);
}

TEST_F(RoomIntercomSummaryTest, WidgetSizesAndRepaintsWithTheIndicator)
{
    RoomIntercomSummaryWidget widget(general, model(), nullptr);
    EXPECT_EQ(widget.sizeHint(), widget.indicator()->minimumSize(DpiInfo(&widget)));
    EXPECT_EQ(widget.minimumSizeHint(), widget.sizeHint());
    EXPECT_EQ(widget.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    const QSize before = widget.sizeHint();
    widget.setVerticalCentringEnabled(true);
    EXPECT_GT(widget.sizeHint().height(), before.height());
    widget.resize(widget.sizeHint());
    QImage grab = widget.grab().toImage();
    EXPECT_EQ(grab.deviceIndependentSize(), QSizeF(widget.sizeHint()));
}

} // namespace
