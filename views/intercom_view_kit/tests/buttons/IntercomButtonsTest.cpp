// The intercom button styles over real buttons, the four room buttons bound to the
// room's shared actions, and the level bar under the listen and talk buttons.
#include "IntercomButtonStyle.h"
#include "impl/IntercomActions.h"
#include "impl/ListenInRoomAction.h"
#include "impl/ListenInRoomButton.h"
#include "impl/SignalLevelOverlay.h"
#include "impl/StreamVideoToRoomAction.h"
#include "impl/StreamVideoToRoomButton.h"
#include "impl/TalkToRoomAction.h"
#include "impl/TalkToRoomButton.h"
#include "impl/WatchVideoInRoomAction.h"
#include "impl/WatchVideoInRoomButton.h"

#include "MasterIntercomState.h"
#include "VoipHandler.h"
#include "palette/MPalette.h"
#include "widgets/button/MButton.h"

#include "../fixtures/IntercomFixture.h"

#include <QMouseEvent>

namespace {

using namespace intercom_view_kit_impl;

TEST(IntercomButtonStyleTest, ColoursAndSizesOfTheSharedStyles)
{
    QWidget host;
    MButton button(&host);
    button.setCheckable(true);
    const MPalette *palette = MPalette::instance(&button);
    const QColor purple(0x75, 0x15, 0xC2), red(0xFF, 0x45, 0x3A), green(0x4F, 0xA5, 0x00), silver(0xD0, 0xD0, 0xD0);

    // One row per style and button state. An empty colour is an invalid QColor, which the checks
    // below replace with the expected fallback.
    struct Case
    {
        const char *name;
        IntercomButtonStyle *style;
        bool checked;
        QColor bg;   // invalid: the light style's own
        QColor text; // invalid: the light style's own
        QSize icon;
        QMargins padding;
    };
    const QSize small(16, 16), large(18, 18);
    const QMargins smallPad(6, 6, 6, 6), largePad(10, 10, 10, 10);
    const Case cases[] = {
        {"purple checked", IntercomButtonStyle::purpleWhenChecked(), true, purple, {}, small, smallPad},
        {"purple unchecked", IntercomButtonStyle::purpleWhenChecked(), false, {}, {}, small, smallPad},
        {"purple large", IntercomButtonStyle::purpleWhenCheckedLarge(), true, purple, {}, large, largePad},
        {"red checked", IntercomButtonStyle::redWhenChecked(), true, red, {}, small, smallPad},
        {"red large", IntercomButtonStyle::redLarge(), false, red, Qt::white, large, largePad},
        {"green large", IntercomButtonStyle::greenLarge(), false, green, Qt::white, large, largePad},
        {"silver large", IntercomButtonStyle::silverLarge(), false, silver, Qt::black, large, largePad},
        {"blue checked", IntercomButtonStyle::blueWhenChecked(), true, {}, {}, small, smallPad},
        {"blue large", IntercomButtonStyle::blueWhenCheckedLarge(), false, {}, {}, large, largePad},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The styles read the button's state, so it has to be set before any colour is asked for,
        // including the fallback colour.
        button.setChecked(c.checked);
        QColor lightBg = MButtonStyleLight::global()->bgColor(&button);
        // Where the light style is fully transparent, the expected background is a palette tone
        // instead: step 6 in a dark palette and step 8 in a light one.
        if (lightBg.alpha() == 0)
            lightBg = palette->text(palette->isDark() ? 6 : 8);
        EXPECT_EQ(c.style->bgColor(&button), c.bg.isValid() ? c.bg : lightBg);
        EXPECT_EQ(c.style->textColor(&button),
                  c.text.isValid() ? c.text : MButtonStyleLight::global()->textColor(&button));
        EXPECT_EQ(c.style->iconSizeInDip(), c.icon);
        EXPECT_EQ(c.style->paddingInDip(), c.padding);
        // The radius comes from the round style whatever the size, so small and large buttons are
        // expected to share it.
        EXPECT_EQ(c.style->borderRadiusInDip(), MButtonStyleRound::global()->borderRadiusInDip());
    }
    // The instances are shared.
    EXPECT_EQ(IntercomButtonStyle::redLarge(), IntercomButtonStyle::redLarge());
}

TEST(IntercomButtonStyleTest, DisabledHoveredAndPressed)
{
    QWidget host;
    MButton button(&host);
    const MPalette *palette = MPalette::instance(&button);
    const QColor green(0x4F, 0xA5, 0x00);
    IntercomButtonStyle *style = IntercomButtonStyle::greenLarge();

    button.setEnabled(false);
    // Disabled wins over the style's own colours: the green background and white text both give
    // way to palette tones, with separate steps for dark and light.
    EXPECT_EQ(style->bgColor(&button), palette->text(palette->isDark() ? 6 : 8));
    EXPECT_EQ(style->textColor(&button), palette->text(palette->isDark() ? 3 : 5));
    button.setEnabled(true);

    // Setting the attribute by hand makes underMouse() true, so hovering can be tested without
    // moving a real pointer.
    button.setAttribute(Qt::WA_UnderMouse, true);
    EXPECT_EQ(style->bgColor(&button), green.lighter(110));
    button.setDown(true);
    // Hover and press each lighten the colour by one step of 110, so together they apply it twice
    // in a row.
    EXPECT_EQ(style->bgColor(&button), green.lighter(110).lighter(110));
    button.setAttribute(Qt::WA_UnderMouse, false);
    // Pressed without hover gives a single step, the same colour as hover alone.
    EXPECT_EQ(style->bgColor(&button), green.lighter(110));
}

// Adds nothing to the shared fixture; the type gives these tests a suite name of their own.
class IntercomButtonsTest : public intercom_test::IntercomFixture
{
};

TEST_F(IntercomButtonsTest, ButtonsFollowTheRoomsSharedActions)
{
    // Declared before the buttons so that it is destroyed after them. A parent destroyed first
    // would delete its children, which live on the stack here.
    QWidget bar;
    ListenInRoomButton listen(general, context(), &bar);
    TalkToRoomButton talk(general, context(), &bar);
    WatchVideoInRoomButton watch(general, context(), &bar);
    StreamVideoToRoomButton stream(general, context(), &bar);
    // A second set of the same room, as in a second window.
    ListenInRoomButton listen2(general, context(), &bar);
    TalkToRoomButton talk2(general, context(), &bar);
    WatchVideoInRoomButton watch2(general, context(), &bar);
    StreamVideoToRoomButton stream2(general, context(), &bar);
    IntercomActions *actions = IntercomActions::instance(general, context());

    EXPECT_EQ(listen.toolTip(), QStringLiteral("Listen"));
    EXPECT_EQ(stream.toolTip(), QStringLiteral("Stream"));
    EXPECT_TRUE(listen.text().isEmpty());
    EXPECT_TRUE(talk.isCheckable());

    // The three arrays use the order listen, talk, watch, stream, the same as the columns of the
    // states, so one index picks matching entries.
    const MButton *first[] = {&listen, &talk, &watch, &stream};
    const MButton *second[] = {&listen2, &talk2, &watch2, &stream2};
    QAction *act[] = {actions->listenInRoomAction(), actions->talkToRoomAction(), actions->watchVideoInRoomAction(),
                      actions->streamVideoToRoomAction()};
    // Each row is applied on top of the one before, so switches are seen going on, staying on and
    // going off. The last row has to leave listen off, because the click below is expected to turn
    // it on.
    const bool states[][4] = {{true, false, false, false}, {true, true, false, false}, {true, true, true, true},
                              {false, true, false, true}, {false, false, false, false}};
    for (const auto &wanted : states) {
        MasterIntercomState state;
        state.setListenTalkWatchStreamEnabled(wanted[0], wanted[1], wanted[2], wanted[3]);
        cRoom(general)->setMasterIntercomState(state);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(act[i]->isChecked(), wanted[i]);
            EXPECT_EQ(first[i]->isChecked(), wanted[i]);
            EXPECT_EQ(second[i]->isChecked(), wanted[i]);
        }
        // A level bar exists exactly under a checked listen or talk button.
        EXPECT_EQ(listen.signalLevelOverlay() != nullptr, wanted[0]);
        // Listen is looked at in the first set and talk in the second, so the bar is shown to
        // follow the shared action in either set.
        EXPECT_EQ(talk2.signalLevelOverlay() != nullptr, wanted[1]);
    }
    // A click on a button runs the action.
    listen.click();
    EXPECT_TRUE(cRoom(general)->masterIntercomState().isListenEnabled());
    // The second button was not clicked; it follows because the click went through the action to
    // the model, and the action's new state reached both buttons.
    EXPECT_TRUE(listen2.isChecked());
}

TEST_F(IntercomButtonsTest, CheckedAtConstructionShowsOneBarAtOnce)
{
    MasterIntercomState state;
    state.setListenTalkWatchStreamEnabled(true, false, false, false);
    // The state is set before the button exists, so no later change can create the bar: it has to
    // come from the constructor's own adjustment.
    cRoom(general)->setMasterIntercomState(state);
    QWidget bar;
    ListenInRoomButton listen(general, context(), &bar);
    ASSERT_NE(listen.signalLevelOverlay(), nullptr);
    // The bar is a sibling of the button, not its child, since a child would be clipped to the
    // button and could not show below it.
    EXPECT_EQ(listen.signalLevelOverlay()->parentWidget(), &bar);
    SignalLevelOverlay *overlay = listen.signalLevelOverlay();
    // Repeats the signal while the button is already checked. The same pointer and a single child
    // show that the existing bar is kept and no second one is stacked on it.
    emit listen.toggled(true);
    EXPECT_EQ(listen.signalLevelOverlay(), overlay);
    EXPECT_EQ(bar.findChildren<SignalLevelOverlay *>().size(), 1);
    // Unchecked: the bar goes.
    cRoom(general)->setMasterIntercomState(MasterIntercomState());
    // No event loop runs between the change and this check, so the bar must already have left its
    // parent's children when the call returns.
    EXPECT_TRUE(bar.findChildren<SignalLevelOverlay *>().isEmpty());
}

TEST_F(IntercomButtonsTest, BarFollowsTheButtonAndStaysInsideItsParent)
{
    QWidget parent;
    // The height of 100 sets the limit for the last case, where the bar would otherwise end below
    // the parent.
    parent.resize(200, 100);
    QWidget button(&parent);
    button.setGeometry(10, 20, 40, 40);
    parent.show(); // a hidden widget gets its move and resize events only when shown
    SignalLevelOverlay overlay(SignalLevelOverlay::Source::NearEndSpeaker, context(), &button);
    // top = round(20 + 1.1 * 40) = 64, height round(0.15 * 40) = 6.
    EXPECT_EQ(overlay.geometry(), QRect(10, 64, 40, 6));
    button.move(30, 5);
    // Moving alone changes the top to round(5 + 1.1 * 40) = 49, while the width and the height of
    // 6 still follow the button's size.
    EXPECT_EQ(overlay.geometry(), QRect(30, 49, 40, 6));
    button.resize(60, 20);
    // top = round(5 + 22) = 27, height 3.
    EXPECT_EQ(overlay.geometry(), QRect(30, 27, 60, 3));
    // At the bottom edge the bar moves up into the parent.
    button.setGeometry(0, 60, 40, 40);
    // Unclamped, the top would be 60 + 44 = 104, outside the parent. The lowest place for a bar of
    // height 6 is 100 - 6 = 94.
    EXPECT_EQ(overlay.geometry(), QRect(0, 94, 40, 6));
}

TEST_F(IntercomButtonsTest, LevelDecaysAfterHalfASecondOfSilence)
{
    QWidget parent;
    QWidget button(&parent);
    button.setGeometry(0, 0, 40, 40);
    // Both bars belong to the same button and differ only in their source, so a level that reached
    // the wrong one would be noticed.
    SignalLevelOverlay speaker(SignalLevelOverlay::Source::NearEndSpeaker, context(), &button);
    SignalLevelOverlay microphone(SignalLevelOverlay::Source::NearEndMicrophone, context(), &button);
    VoipHandler *voip = context()->voipHandler();
    ASSERT_NE(voip, nullptr);

    emit voip->nearEndSpeakerSignalLevelChanged(0.8);
    EXPECT_DOUBLE_EQ(speaker.level(), 0.8);
    EXPECT_DOUBLE_EQ(microphone.level(), 0.0);
    emit voip->nearEndMicrophoneSignalLevelChanged(0.4);
    EXPECT_DOUBLE_EQ(microphone.level(), 0.4);

    // The fixture's clock is moved by hand. After 300 ms both levels are still within their half
    // second.
    clock->advance(300);
    EXPECT_DOUBLE_EQ(speaker.level(), 0.8);
    // A new level restarts the half second.
    emit voip->nearEndSpeakerSignalLevelChanged(0.6);
    clock->advance(300);
    EXPECT_DOUBLE_EQ(speaker.level(), 0.6);
    // The microphone's last level is now 600 ms old and has run out, while the speaker's is only
    // 300 ms old because its wait was restarted.
    EXPECT_DOUBLE_EQ(microphone.level(), 0.0);
    clock->advance(300);
    // 900 ms after the start the speaker's last level is 600 ms old, so it has run out as well.
    EXPECT_DOUBLE_EQ(speaker.level(), 0.0);
}

} // namespace
