/*
 * Drives the playback controls against a fake player and checks both directions: which calls a
 * control makes on the player, and how the controls redraw when the player signals a change. Each
 * test builds its own player with a chosen URL and duration, puts one control or the whole widget
 * on it, then reads back text, icon, value or geometry. Tests that depend on window layout or
 * pointer input first show the window and wait until it is exposed. Expected control sizes go
 * through DpiInfo, so they follow the display scale.
 */
#include "FakeMediaPlayer.h"

#include "ControlsWidget.h"
#include "MediaNameLabel.h"
#include "PlayProgressSlider.h"
#include "PlayTimeLabel.h"
#include "ToggleButton.h"
#include "ToggleButtonStyle.h"
#include "VolumeControl.h"

#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "palette/MPalette.h"
#include "widgets/button/MButton.h"

#include "testkit/EventLoopWait.h"

#include <QHoverEvent>
#include <QImage>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QTest>

#include <gtest/gtest.h>

using media_player::ControlsWidget;
using media_player::PlayTimeLabel;
using media_player::VolumeControl;
using media_player_test::FakeMediaPlayer;

namespace {

struct TimeCase
{
    qint64 position;
    qint64 duration;
    const char *text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TimeCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TimeCase &time, std::ostream *os)
{
    *os << time.text;
}

class PlayTimeLabelTest : public testing::TestWithParam<TimeCase>
{
};

} // namespace

// Each side picks its own format: hours only where there are any.
TEST_P(PlayTimeLabelTest, ShowsPositionAndDuration)
{
    FakeMediaPlayer player("/music/long.mp3", GetParam().duration);
    PlayTimeLabel label(&player);
    // The label takes milliseconds as int while the case holds qint64. The cast loses nothing
    // here, since the largest position is 3600000.
    label.setPlayTime(int(GetParam().position));
    EXPECT_EQ(label.text(), GetParam().text);
}

// Times are cut to whole seconds, not rounded: 59999 ms gives 00:59, and 3599999 ms stays at 59:59
// although one more millisecond is 01:00:00. The first row shows the sides being formatted apart,
// 45:10 without hours beside 01:30:00.
INSTANTIATE_TEST_SUITE_P(Times, PlayTimeLabelTest,
                         testing::Values(TimeCase{(45 * 60 + 10) * 1000, 90 * 60 * 1000, "45:10 / 01:30:00"},
                                         TimeCase{(3600 + 5) * 1000, 90 * 60 * 1000, "01:00:05 / 01:30:00"},
                                         TimeCase{0, 5000, "00:00 / 00:05"},
                                         TimeCase{59999, 3599999, "00:59 / 59:59"},
                                         TimeCase{3600000, 3600000, "01:00:00 / 01:00:00"}));

TEST(ControlsWidgetTest, PartsFollowThePlayerAndTheSlider)
{
    FakeMediaPlayer player("/home/user/Videos/My Clip.final.mp4", 90000);
    // Declared after the player, so it is destroyed first and leaves its parent's child list. In
    // the reverse order the player would try to delete an object on the stack.
    ControlsWidget controls(&player);
    EXPECT_EQ(controls.parent(), &player);
    EXPECT_EQ(controls.nameLabel()->text(), "My Clip.final.mp4");
    EXPECT_EQ(controls.timeLabel()->text(), "00:00 / 01:30");
    EXPECT_EQ(controls.progressSlider()->maximum(), 90000);
    // Nothing is shown in this test, so isVisible() would be false for every part. isVisibleTo()
    // asks whether the part would appear once the controls do.
    EXPECT_TRUE(controls.volumeControl()->isVisibleTo(&controls));

    // The report only emits positionChanged, so the slider and the label both have to pick the new
    // position up from that signal. 61000 ms reads as 01:01.
    player.report(61000);
    EXPECT_EQ(controls.progressSlider()->value(), 61000);
    EXPECT_EQ(controls.timeLabel()->text(), "01:01 / 01:30");
    // The label shows the slider's value, as while it is dragged.
    controls.progressSlider()->setValue(30000);
    EXPECT_EQ(controls.timeLabel()->text(), "00:30 / 01:30");
}

TEST(ControlsWidgetTest, NameAndTimeSitAboveTheSliderAtItsEnds)
{
    FakeMediaPlayer player("/m/a.mp3", 90000);
    player.resize(600, 80);
    // Created on the heap because the player, as parent, deletes it.
    auto *controls = new ControlsWidget(&player);
    controls->setGeometry(0, 0, 600, controls->sizeHint().height());
    player.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&player));

    const QRect slider = controls->progressSlider()->geometry();
    const QRect name = controls->nameLabel()->geometry();
    const QRect time = controls->timeLabel()->geometry();
    const DpiInfo dpi(controls);
    EXPECT_EQ(controls->toggleButton()->geometry().left(), dpi.dipToLogicalX(8));
    // QRect::right() is the last column inside the rectangle, hence the extra 1: in a width of 600
    // with a margin of 8 pixels the slider ends at column 591.
    EXPECT_EQ(slider.right(), 600 - 1 - dpi.dipToLogicalX(8));
    EXPECT_EQ(name.left(), slider.left());
    EXPECT_EQ(time.right(), slider.right());
    EXPECT_LT(name.bottom(), slider.top());
    EXPECT_LT(time.bottom(), slider.top());
    EXPECT_LT(name.right(), time.left());
}

TEST(ControlsWidgetTest, BandIsTheSecondGreyAtHalfAlphaInBothSchemes)
{
    // The palette is shared by the whole process, so the tone and the scheme are saved here and
    // put back after the loop. The checks in between are EXPECT and not ASSERT, because an early
    // return would leave later tests with the wrong scheme.
    MPalette *palette = MPalette::global();
    const QColor tone = palette->tone();
    const bool dark = palette->isDark();
    for (const bool darkScheme : {false, true}) {
        if (darkScheme)
            palette->setDarkColors(tone);
        else
            palette->setLightColors(tone);
        FakeMediaPlayer player("/m/a.mp3", 1000);
        ControlsWidget controls(&player);
        controls.resize(300, 60);
        QImage image(controls.size(), QImage::Format_ARGB32);
        // A transparent start lets the alpha of the band itself be read back. Over an opaque fill
        // the result would be blended and fully opaque.
        image.fill(Qt::transparent);
        // Empty render flags leave out the window background and the child widgets, which the
        // default flags would draw. Only what the widget paints itself reaches the image.
        controls.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        const QColor pixel = image.pixelColor(150, 2);
        const QColor expected(darkScheme ? 0x636366 : 0xAEAEB2);
        // Half of 255 is 127.5, so either neighbour has to pass. The colour channels get a
        // tolerance of 2 because blending at half alpha loses some precision.
        EXPECT_NEAR(pixel.alpha(), 128, 1) << "dark " << darkScheme;
        EXPECT_NEAR(pixel.red(), expected.red(), 2) << "dark " << darkScheme;
        EXPECT_NEAR(pixel.green(), expected.green(), 2) << "dark " << darkScheme;
        EXPECT_NEAR(pixel.blue(), expected.blue(), 2) << "dark " << darkScheme;
    }
    if (dark)
        palette->setDarkColors(tone);
    else
        palette->setLightColors(tone);
}

TEST(ToggleButtonTest, ShowsAndTogglesThePlayersState)
{
    FakeMediaPlayer player("/m/a.mp3", 1000);
    media_player::ToggleButton button(&player);
    EXPECT_TRUE(button.isCheckable());
    EXPECT_FALSE(button.isChecked());
    EXPECT_EQ(button.icon(), Glyphs::circleStart());
    EXPECT_EQ(button.buttonStyle(), media_player::ToggleButtonStyle::instance());

    button.click();
    // The list is compared as a whole, so a click that also sent play or pause as the checked
    // state changed would fail here.
    EXPECT_EQ(player.m_calls, QStringList{"toggle"});
    EXPECT_TRUE(button.isChecked());
    EXPECT_EQ(button.icon(), Glyphs::circlePause());

    // The player pausing itself (at the end) is shown too.
    player.pause();
    EXPECT_FALSE(button.isChecked());
    EXPECT_EQ(button.icon(), Glyphs::circleStart());
}

TEST(MediaNameLabelTest, MediumWeightSurvivesFontChanges)
{
    FakeMediaPlayer player("/m/Song Title.flac", 1000);
    media_player::MediaNameLabel label(&player);
    EXPECT_EQ(label.text(), "Song Title.flac");
    EXPECT_EQ(label.font().weight(), QFont::Weight(500));
    QFont plain = label.font();
    // Asks for another weight and another size in one font: the label has to take the size and
    // keep its weight at 500.
    plain.setWeight(QFont::Normal);
    plain.setPointSizeF(plain.pointSizeF() + 2);
    label.setFont(plain);
    EXPECT_EQ(label.font().weight(), QFont::Weight(500));
    EXPECT_EQ(label.font().pointSizeF(), plain.pointSizeF());
}

namespace {

// One step of a volume scenario. The expected volume is checked twice, as the slider's value and
// as the last volume sent to the player; the band is an index from 0 to 3 for bandIcon().
struct VolumeStep
{
    // Either a slider value to move to, or -1 for a click on the mute button.
    int slider;
    int expectedVolume;
    int expectedBand;
};

// The array is local but holds only pointers, so the returned reference is to the glyph itself and
// outlives the call. The index is not checked and must be 0 to 3.
const SvgIcon &bandIcon(int band)
{
    const SvgIcon *icons[] = {&Glyphs::volume0(), &Glyphs::volume1(), &Glyphs::volume2(), &Glyphs::volume3()};
    return *icons[band];
}

// All steps run on one control, so each starts from the state the previous one left and their
// order is part of the scenario. The start is always volume 100 with the loudest icon.
void runVolumeSteps(const QList<VolumeStep> &steps)
{
    FakeMediaPlayer player("/m/a.mp3", 1000);
    VolumeControl control(&player);
    EXPECT_EQ(control.slider()->value(), 100);
    EXPECT_EQ(control.muteButton()->icon(), Glyphs::volume3());
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const VolumeStep &step = steps[i];
        if (step.slider < 0)
            control.muteButton()->click();
        else
            control.slider()->setValue(step.slider);
        EXPECT_EQ(control.slider()->value(), step.expectedVolume) << "step " << i;
        // Calling last() on an empty list is undefined, so a missing volume has to end the run
        // here.
        ASSERT_FALSE(player.m_volumes.isEmpty()) << "step " << i;
        EXPECT_EQ(player.m_volumes.last(), step.expectedVolume) << "step " << i;
        EXPECT_EQ(control.muteButton()->icon(), bandIcon(step.expectedBand)) << "step " << i;
    }
}

} // namespace

TEST(VolumeControlTest, MuteRemembersTheVolumeThatUnmuteRestores)
{
    // Moving to 40 shows band 2, the first click mutes to 0, and the second brings back 40 rather
    // than 100.
    runVolumeSteps({{40, 40, 2}, {-1, 0, 0}, {-1, 40, 2}});
}

TEST(VolumeControlTest, UnmutingWithoutAMuteRestoresFullVolume)
{
    // Zero is reached with the slider here, not with the button. The click still has to leave
    // silence, and goes to 100.
    runVolumeSteps({{0, 0, 0}, {-1, 100, 3}});
}

TEST(VolumeControlTest, IconFollowsTheLoudnessBands)
{
    // The values sit on both sides of each edge: band 3 starts at 67, band 2 at 34, band 1 at 1,
    // and only 0 is band 0. The step from 20 to 30 stays within a band and must not change the
    // icon.
    runVolumeSteps({{67, 67, 3}, {66, 66, 2}, {34, 34, 2}, {33, 33, 1}, {20, 20, 1}, {30, 30, 1}, {1, 1, 1},
                    {0, 0, 0}, {100, 100, 3}});
}

TEST(VolumeControlTest, SliderSlidesOutWhileThePointerIsOver)
{
    FakeMediaPlayer player("/m/a.mp3", 1000);
    VolumeControl control(&player);
    control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    // Collapsed means a maximum width of 0, not a hidden slider, so the animation is followed
    // through that property.
    EXPECT_EQ(control.slider()->maximumWidth(), 0);
    const int open = DpiInfo(&control).dipToLogicalX(VolumeControl::SliderWidthInDip);

    // Hover events are sent directly, so the result does not hang on where the real pointer is.
    // sendEvent() delivers at once and does not take ownership, which lets the same two events be
    // sent again below.
    QHoverEvent enter(QEvent::HoverEnter, QPointF(2, 2), QPointF(2, 2), QPointF(-1, -1));
    QCoreApplication::sendEvent(&control, &enter);
    EXPECT_TRUE(testkit::waitUntil([&] { return control.slider()->maximumWidth() == open; }));

    QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(-1, -1), QPointF(2, 2));
    QCoreApplication::sendEvent(&control, &leave);
    EXPECT_TRUE(testkit::waitUntil([&] { return control.slider()->maximumWidth() == 0; }));

    // Coming back half way through the collapse slides it out fully again.
    QCoreApplication::sendEvent(&control, &enter);
    EXPECT_TRUE(testkit::waitUntil([&] { return control.slider()->maximumWidth() == open; }));
    QCoreApplication::sendEvent(&control, &leave);
    // Waits for a width strictly between closed and open, to be sure that the next enter event
    // interrupts a running collapse.
    EXPECT_TRUE(testkit::waitUntil([&] {
        const int width = control.slider()->maximumWidth();
        return width > 0 && width < open;
    }));
    QCoreApplication::sendEvent(&control, &enter);
    EXPECT_TRUE(testkit::waitUntil([&] { return control.slider()->maximumWidth() == open; }));
    // Reaching the full width once is not enough: a collapse still running in the background would
    // shrink the slider during this wait.
    testkit::processEventsFor(400);
    EXPECT_EQ(control.slider()->maximumWidth(), open);
}

namespace {

// The text "%v" in an expected call stands for the value the drag ends on, which is known only
// once the slider has turned a pixel into a value.
struct DragCase
{
    const char *name;
    bool playingBefore;
    QStringList expectedCalls;
};

void PrintTo(const DragCase &drag, std::ostream *os)
{
    *os << drag.name;
}

class PlayProgressDragTest : public testing::TestWithParam<DragCase>
{
};

} // namespace

// Dragging pauses playback while the handle is held; the release seeks and restores the
// state from before the press.
TEST_P(PlayProgressDragTest, DragPausesAndReleaseSeeks)
{
    FakeMediaPlayer player("/m/a.mp3", 100000);
    if (GetParam().playingBefore)
        player.play();
    // Drops the "play" recorded by the setup, so that the list holds only what the drag causes.
    player.m_calls.clear();
    player.resize(500, 60);
    auto *controls = new ControlsWidget(&player);
    controls->setGeometry(0, 0, 500, controls->sizeHint().height());
    player.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&player));

    media_player::PlayProgressSlider *slider = controls->progressSlider();
    // initStyleOption() is protected, so the option is filled by hand. Range and position must
    // match the slider, or the style would report a handle where none is drawn and the press would
    // miss it.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = Qt::Horizontal;
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->value();
    option.sliderValue = slider->value();
    const QRect handle =
        slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
    ASSERT_TRUE(handle.isValid());

    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, handle.center());
    EXPECT_TRUE(slider->isSliderDown());
    EXPECT_TRUE(player.isPaused());
    // A position report while the handle is held does not pull it away.
    player.report(1000);
    // The middle of the slider is near 50000 of 100000. The bound of 30000 leaves room for style
    // margins and is still far from the reported 1000.
    const QPoint target(slider->width() / 2, handle.center().y());
    QTest::mouseMove(slider, target);
    // Read before the release, as this is the value the seek must carry.
    const int value = slider->value();
    EXPECT_GT(value, 30000);
    EXPECT_EQ(controls->timeLabel()->text(), PlayTimeLabel::formatTime(value) + " / 01:40");
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, target);

    QStringList expected = GetParam().expectedCalls;
    for (QString &call : expected)
        call.replace("%v", QString::number(value));
    // The order matters: pause on press, seek on release, then the earlier state. In the paused
    // case the last "pause" changes nothing but is still recorded.
    EXPECT_EQ(player.m_calls, expected);
    EXPECT_EQ(player.isPaused(), !GetParam().playingBefore);
    EXPECT_EQ(player.position(), value);
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(States, PlayProgressDragTest,
                         testing::Values(DragCase{"Playing", true, {"pause", "setPosition %v", "play"}},
                                         DragCase{"Paused", false, {"pause", "setPosition %v", "pause"}}),
                         [](const testing::TestParamInfo<DragCase> &info) { return std::string(info.param.name); });

TEST(PlayProgressSliderTest, SizeHintsInDip)
{
    FakeMediaPlayer player("/m/a.mp3", 1000);
    media_player::PlayProgressSlider slider(&player);
    const DpiInfo dpi(&slider);
    EXPECT_EQ(slider.minimumWidth(), dpi.dipToLogicalX(100));
    EXPECT_EQ(slider.sizeHint().width(), dpi.dipToLogicalX(480));
    EXPECT_EQ(slider.orientation(), Qt::Horizontal);
    EXPECT_EQ(slider.cursor().shape(), Qt::PointingHandCursor);
}
