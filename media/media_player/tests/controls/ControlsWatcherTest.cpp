#include "FakeMediaPlayer.h"

#include "ControlsWidget.h"
#include "impl/MediaPlayerControlsWatcher.h"

#include "testkit/EventLoopWait.h"
#include "testkit/ManualGreenTimerClock.h"

#include <QCursor>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using media_player::ControlsWidget;
using media_player_impl::MediaPlayerControlsWatcher;
using media_player_test::FakeMediaPlayer;

namespace {

// A video player with the stock controls floating over it, under the test's clock.
class ControlsWatcherTest : public testing::Test
{
protected:
    void SetUp() override
    {
        player = std::make_unique<FakeMediaPlayer>("/v/clip.mp4", 60000, true);
        player->resize(640, 360);
        controls = new ControlsWidget(player.get());
        new MediaPlayerControlsWatcher(player.get(), controls, controls);
        player->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(player.get()));
        parkCursorOutside();
    }

    // Lets the clock run; the thread's next master tick serves the timers that became due.
    void advance(qint64 ms) { clock.advance(ms); }

    // Moving the pointer away is a movement too (leaving the player): its event is
    // delivered before the clock goes on.
    void moveCursor(const QPoint &local)
    {
        QCursor::setPos(player->mapToGlobal(local));
        testkit::processEventsFor(50);
    }
    void parkCursorOutside() { moveCursor(QPoint(-100, -100)); }

    void clickAt(const QPoint &local)
    {
        QTest::mouseMove(player.get(), local);
        QTest::mouseClick(player.get(), Qt::LeftButton, Qt::NoModifier, local);
    }

    // A point on the picture, above the controls.
    QPoint onPicture() const { return QPoint(320, 60); }
    QPoint onControls() const { return controls->geometry().center(); }

    testkit::ManualGreenTimerClock clock;
    std::unique_ptr<FakeMediaPlayer> player;
    ControlsWidget *controls = nullptr;
};

} // namespace

TEST_F(ControlsWatcherTest, ControlsSpanTheBottomEdge)
{
    const int height = controls->sizeHint().height();
    EXPECT_EQ(controls->geometry(), QRect(0, 360 - height, 640, height));
    player->resize(800, 450);
    EXPECT_EQ(controls->geometry(), QRect(0, 450 - height, 800, height));
}

TEST_F(ControlsWatcherTest, ControlsHideFiveSecondsAfterTheLastMovement)
{
    EXPECT_TRUE(controls->isVisible());
    advance(4800);
    EXPECT_TRUE(controls->isVisible());
    advance(300);
    EXPECT_FALSE(controls->isVisible());

    // A movement over the picture brings them back for another five seconds.
    QTest::mouseMove(player.get(), onPicture());
    QTest::mouseMove(player.get(), onPicture() + QPoint(5, 5));
    EXPECT_TRUE(controls->isVisible());
    advance(4800);
    EXPECT_TRUE(controls->isVisible());
    QTest::mouseMove(player.get(), onPicture() + QPoint(10, 10));
    advance(4800);
    EXPECT_TRUE(controls->isVisible());
    parkCursorOutside();
    advance(4800);
    EXPECT_TRUE(controls->isVisible());
    advance(300);
    EXPECT_FALSE(controls->isVisible());
}

TEST_F(ControlsWatcherTest, ControlsUnderThePointerNeverHide)
{
    moveCursor(onControls());
    for (int i = 0; i < 4; ++i) {
        advance(5100);
        EXPECT_TRUE(controls->isVisible()) << "after " << (i + 1) * 5100 << " ms";
    }
    parkCursorOutside();
    advance(5100);
    EXPECT_FALSE(controls->isVisible());
}

TEST_F(ControlsWatcherTest, ClickOnThePictureTogglesButNotOnTheControls)
{
    clickAt(onPicture());
    EXPECT_EQ(player->m_calls, QStringList{"toggle"});
    EXPECT_FALSE(player->isPaused());

    // On the band of the controls, away from their buttons.
    clickAt(QPoint(controls->geometry().left() + controls->width() / 2, controls->geometry().top() + 2));
    EXPECT_EQ(player->m_calls, QStringList{"toggle"});

    // A click shows hidden controls as a movement does.
    parkCursorOutside();
    advance(5100);
    ASSERT_FALSE(controls->isVisible());
    clickAt(onPicture());
    EXPECT_TRUE(controls->isVisible());
    EXPECT_EQ(player->m_calls, (QStringList{"toggle", "toggle"}));
}
