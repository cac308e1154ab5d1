/*
 * Checks short notices that pop up over a window, stack in a centred column and fade away. A popup
 * creates a toast as a descendant of the window, and one arranger per window places them. The
 * tests call the arranger and the fade step directly instead of waiting for timers, which makes
 * positions and opacity exact. Toasts and arrangers delete themselves later, so the tests flush
 * deferred deletions before looking for them.
 */
#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"
#include "time_util/GreenTimerClock.h"
#include "widgets/toast/Toast.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The time that fakeNow reports. It is global because the clock source is a plain function, which
// cannot carry state of its own.
qint64 g_now = 0;
qint64 fakeNow()
{
    return g_now;
}

class ToastTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(800, 600);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Sorted by id, which grows with each popup: the oldest toast is first and the newest last.
    QList<Toast *> toasts() const
    {
        auto list = window.findChildren<Toast *>();
        std::sort(list.begin(), list.end(), [](auto *a, auto *b) { return a->id() < b->id(); });
        return list;
    }
    // Looked up at each call, because an arranger removes itself once its window has no toasts
    // left.
    ToastArranger *arranger() const { return window.findChild<ToastArranger *>(); }
    // Carries out pending deleteLater calls without running timers, so no extra arranging or
    // fading slips in.
    void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    int spacing() const { return DpiInfo(&window).dipToLogicalY(10); }

    QWidget window;
};

TEST_F(ToastTest, PillOfTheAccentColourSizedByItsText)
{
    // The long duration keeps the toast from fading while the test looks at it.
    Toast::popup("Copied", &window, 60000);
    ASSERT_EQ(toasts().size(), 1);
    Toast *toast = toasts().first();
    const QImage &image = toast->image();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(toast->sizeHint(), toast->minimumSizeHint());
    // The image is measured in device pixels and the hint in logical ones, hence the division by
    // the ratio.
    EXPECT_EQ(toast->sizeHint(), QSize(std::lround(image.width() / image.devicePixelRatio()),
                                       std::lround(image.height() / image.devicePixelRatio())));
    EXPECT_GT(image.width(), image.height()); // text plus two text heights is wider than 2.5 heights
    const QColor accent = MPalette::instance(toast)->accent();
    // Half a height in from the left and half a height down is the centre of the pill's round left
    // end.
    const QColor middleLeft = image.pixelColor(image.height() / 2, image.height() / 2);
    EXPECT_EQ(middleLeft.rgb(), accent.rgb());
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0); // the corner of a pill is outside it
    EXPECT_EQ(toast->opacity(), 1.0);
    EXPECT_NE(arranger(), nullptr);
}

TEST_F(ToastTest, ObjectWithoutWindowShowsNothing)
{
    // Without a parent there is no window to find, so the first popup creates nothing and one
    // toast remains in the count.
    QObject loose;
    Toast::popup("Lost", &loose, 1000);
    QObject child(&window); // a non-widget child finds the window through its parent chain
    Toast::popup("Found", &child, 60000);
    EXPECT_EQ(toasts().size(), 1);
}

TEST_F(ToastTest, TwoToastsInOneTickStackAndTheColumnIsCentred)
{
    Toast::popup("First", &window, 60000);
    Toast::popup("Second notice", &window, 60000);
    arranger()->arrange();
    const auto list = toasts();
    ASSERT_EQ(list.size(), 2);
    const int s = spacing();
    // With heights of 30 and a spacing of 10 the column is 70 high, so the toasts would stand at
    // 265 and 305 in the window of 600.
    const int total = list[0]->height() + s + list[1]->height();
    EXPECT_EQ(list[0]->y(), (600 - total) / 2);
    EXPECT_EQ(list[1]->y(), list[0]->y() + list[0]->height() + s);
    for (Toast *toast : list)
        EXPECT_EQ(toast->x(), (800 - toast->width()) / 2);
}

TEST_F(ToastTest, AfterTheTopToastGoesTheOthersGlideOnePixelPerTick)
{
    for (const char *text : {"One", "Two", "Three"})
        Toast::popup(text, &window, 60000);
    arranger()->arrange();
    auto list = toasts();
    const int s = spacing();
    // The remaining two now sit too low. With heights of 30 and a spacing of 10 the second toast
    // stood at 285, while a column of two starts at 265: twenty ticks of one pixel.
    delete list[0];
    list.removeFirst();
    const int total = list[0]->height() + s + list[1]->height();
    const int target = (600 - total) / 2;
    int y = list[0]->y();
    // The glide goes upwards, so the loop below can only reach its target from a larger y.
    ASSERT_GT(y, target);
    arranger()->arrange();
    EXPECT_EQ(list[0]->y(), y - 1);
    EXPECT_EQ(list[1]->y(), list[0]->y() + list[0]->height() + s); // follows at the spacing
    while (list[0]->y() != target) {
        y = list[0]->y();
        arranger()->arrange();
        ASSERT_EQ(list[0]->y(), y - 1);
    }
    // One more tick at the target must not overshoot it.
    arranger()->arrange();
    EXPECT_EQ(list[0]->y(), target);
    EXPECT_EQ(list[1]->y(), target + list[0]->height() + s);
}

TEST_F(ToastTest, AtMostTenToastsTheOldestGoesFirst)
{
    // Guarded pointers show which toast was deleted, not just how many are left.
    QList<QPointer<Toast>> made;
    for (int i = 0; i < ToastArranger::MaxToasts + 1; ++i) {
        Toast::popup(QString::number(i), &window, 60000);
        made.append(toasts().last());
    }
    for (int i = 1; i < made.size(); ++i)
        EXPECT_GT(made[i]->id(), made[i - 1]->id()); // ids keep increasing
    arranger()->arrange();
    flushDeletes();
    EXPECT_TRUE(made.first().isNull());
    EXPECT_EQ(toasts().size(), ToastArranger::MaxToasts);
    for (int i = 1; i < made.size(); ++i)
        EXPECT_FALSE(made[i].isNull());
}

TEST_F(ToastTest, FadeTakesSeventySevenStepsAndDeletesTheToast)
{
    Toast::popup("Saved", &window, 60000);
    QPointer<Toast> toast = toasts().first();
    // Steps of 0.95 until below 0.02: the first n with 0.95^n < 0.02.
    const int steps = static_cast<int>(std::ceil(std::log(0.02) / std::log(0.95)));
    ASSERT_EQ(steps, 77);
    // 76 steps leave 0.95^76, about 0.0203, which is still above the limit; step 77 gives about
    // 0.0193 and ends the toast.
    for (int i = 0; i < steps - 1; ++i)
        toast->decreaseOpacity();
    flushDeletes();
    ASSERT_FALSE(toast.isNull());
    EXPECT_NEAR(toast->opacity(), std::pow(0.95, steps - 1), 1e-12);
    toast->decreaseOpacity();
    flushDeletes();
    EXPECT_TRUE(toast.isNull());

    // With its window's last toast gone the arranger leaves.
    QPointer<ToastArranger> gone = arranger();
    // The arranger notices the empty window during a pass, so it needs one more before it can go.
    gone->arrange();
    flushDeletes();
    EXPECT_TRUE(gone.isNull());
}

TEST_F(ToastTest, DurationRunsOnTheTimerClockAndZeroFadesAtOnce)
{
    g_now = 1'000'000;
    // Set before the popups, so that both durations start on the fake clock.
    GreenTimerClock::setSource(&fakeNow);
    Toast::popup("Accepted", &window, 3000);
    Toast::popup("Now", &window, 0);
    auto list = toasts();
    QPointer<Toast> longer = list[0];
    QPointer<Toast> zero = list[1];
    // The pointer is tested first because a fading toast may already have deleted itself.
    EXPECT_TRUE(testkit::waitUntil([&] { return zero && zero->isFading(); }));
    testkit::processEventsFor(120); // a couple of master timer ticks with the clock standing
    EXPECT_FALSE(longer->isFading());
    EXPECT_EQ(longer->opacity(), 1.0);
    // Moves the clock by exactly the duration of the longer toast, which is enough to start its
    // fade.
    g_now += 3000;
    EXPECT_TRUE(testkit::waitUntil([&] { return longer && longer->isFading(); }));
    // Both toasts go before the source changes, so no duration is measured across two clocks.
    delete longer;
    delete zero;
    GreenTimerClock::setSource(nullptr);
}

TEST_F(ToastTest, WindowsAreArrangedIndependently)
{
    QWidget other;
    other.resize(300, 200);
    other.show();
    Toast::popup("Here", &window, 60000);
    Toast::popup("There", &other, 60000);
    EXPECT_NE(window.findChild<ToastArranger *>(), other.findChild<ToastArranger *>());
    other.findChild<ToastArranger *>()->arrange();
    Toast *there = other.findChild<Toast *>();
    EXPECT_EQ(there->y(), (200 - there->height()) / 2);
    // Arranging the other window must leave this toast at its initial position.
    EXPECT_EQ(toasts().first()->y(), 0); // not yet placed by its own arranger
}

TEST(ToastArrangerTest, ParentMustBeAWidget)
{
    testkit::LogCapture log;
    QObject owner;
    QWidget window;
    auto *arranger = new ToastArranger(&window);
    // A plain QObject has no geometry to arrange in, so the pass logs a message instead of placing
    // anything.
    arranger->setParent(&owner);
    arranger->arrange();
    EXPECT_TRUE(log.contains("Parent widget expected"));
}

} // namespace
