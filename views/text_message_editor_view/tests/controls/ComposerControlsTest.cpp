/*
 * Exercises the controls around the composer's text field with alice as the only client: the send
 * button's modes, the tool bar's rows and permissions, file choice, the emoticon popup, the
 * configuration, the spell checker adapter and the voice action. The tests change a button, an
 * action or a configuration section and read the effect back from the widgets. Popup placement and
 * recording time are plain calculations, checked through static functions with tables of values.
 * Tests that depend on real window geometry show the main window first and wait until it is
 * exposed.
 */
#include "../fixtures/ComposerFixture.h"

#include "Emoticon.h"
#include "EmoticonList.h"
#include "EmoticonsWidget.h"
#include "SelectIssueAssigneesButton.h"
#include "SelectIssueTypeButton.h"
#include "SelectMeetingDateTimeDurationButton.h"
#include "SelectTextMessageTypeButton.h"
#include "SpellChecker.h"
#include "SpellCheckerTextToken.h"
#include "TextMessageUtil.h"
#include "application_config/ConfigSections.h"
#include "config_sections/DiagnosticsConfig.h"
#include "config_sections/FontsAndUiScaleConfig.h"
#include "config_sections/TextMessageEditorConfig.h"
#include "impl/AttachFilesAction.h"
#include "impl/AttachFilesButton.h"
#include "impl/RecordVoiceMessageAction.h"
#include "impl/RecordVoiceMessageButton.h"
#include "impl/ShowSnippingToolButton.h"
#include "impl/SelectEmoticonButton.h"
#include "impl/SelectFileDialog.h"
#include "impl/TextMessageEditorSpellCheckerImpl.h"
#include "impl/TextMessageEditorViewConfigImpl.h"
#include "impl/VoiceRecordingProgressWidget.h"
#include "typography/Typography.h"

#include <QSignalSpy>
#include <QScreen>
#include <QWindow>

namespace composer_test {

namespace {

class ComposerControlsTest : public ComposerFixture
{
protected:
    bool isBobWanted() const override { return false; }

    // Changes one section of the common configuration: finds it by the class name of Section, lets
    // change alter it in place, and sets the sections back, which is what makes the change known.
    // The cast holds because the lookup uses the name of the same type. A missing section fails
    // the test and returns before change is called, but only from this function; the calling test
    // goes on.
    template <typename Section, typename Change>
    void changeCommonSection(Change change)
    {
        ConfigSections sections = ApplicationConfig::global()->commonConfigSections();
        auto *section = static_cast<Section *>(sections.findConfigSectionByClassName(Section::ClassName));
        ASSERT_NE(section, nullptr);
        change(section);
        ApplicationConfig::global()->setCommonConfigSections(sections);
    }
};

TEST_F(ComposerControlsTest, SendButtonTellsTheModeByToolTipAndIcon)
{
    const qint64 mine = post(*alice, design, QStringLiteral("Mine"));
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    SendTextMessageButton *button = composer->sendButton();
    EXPECT_EQ(button->toolTip(), QStringLiteral("Send"));
    // Kept for comparison: a reply must leave this icon as it is, and editing must replace it.
    const SvgIcon sendIcon = button->icon();
    composer->quoteTextMessage(mine);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Reply"));
    EXPECT_EQ(button->icon(), sendIcon);
    // The edit begins while the composer is in reply mode, and Update has to take over from Reply.
    composer->setEditingTextMessageId(mine);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Update"));
    EXPECT_NE(button->icon(), sendIcon);
    // Values outside the modes change nothing.
    button->setDisplayMode(7);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Update"));
    EXPECT_EQ(button->objectName(), QStringLiteral("SendButton"));
}

TEST_F(ComposerControlsTest, ToolBarShowsIssueFieldsAndFitsOneOrTwoRows)
{
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    alice->mainWindow()->show();
    // Widths mean little before the window has been laid out on the screen, so nothing is measured
    // until it is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(alice->mainWindow()));
    ToolBar *toolBar = composer->toolBar();
    EXPECT_TRUE(toolBar->issueTypeButton()->isHidden());
    toolBar->typeButton()->setTextMessageType(TextMessageType::Issue);
    EXPECT_FALSE(toolBar->issueTypeButton()->isHidden());
    EXPECT_FALSE(toolBar->assigneesButton()->isHidden());

    toolBar->relayout1();
    // Measured while the issue fields are showing, because they are what makes the row wide. The
    // window widths below are derived from it.
    const int oneRowWidth = toolBar->layout()->sizeHint().width();
    // The window is resized; the composer's layout gives the tool bar its width.
    struct Case
    {
        int windowWidth;
        bool isTwoRows;
    };
    // If one row needed 700 pixels, the windows would be 1000, 760, 350 and 160 wide. The first
    // two have room for one row, with the additional 60 pixels left for what surrounds the tool
    // bar; the other two don't.
    const Case cases[] = {{oneRowWidth + 300, false}, {oneRowWidth + 60, false}, {oneRowWidth / 2, true},
                          {160, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.windowWidth);
        alice->mainWindow()->resize(c.windowWidth, 600);
        // host gets the same width as the window, and the pending layout events have to run before
        // the tool bar's width is read.
        host->resize(c.windowWidth, 600);
        testkit::processEventsFor(50);
        EXPECT_EQ(toolBar->isTwoRowLayout(), c.isTwoRows) << toolBar->width();
        // The rule itself: two rows exactly when the tool bar is narrower than one row needs. The
        // check before it goes by the window's width, this one by the width the tool bar really
        // got.
        EXPECT_EQ(toolBar->isTwoRowLayout(), toolBar->width() < oneRowWidth) << toolBar->width();
    }
    // Back to a regular message: one row again, however narrow.
    toolBar->typeButton()->setTextMessageType(TextMessageType::Regular);
    // The window is still 160 wide from the last case. No events are processed in between, so the
    // change of type has to switch the rows by itself.
    EXPECT_FALSE(toolBar->isTwoRowLayout());
    EXPECT_TRUE(toolBar->issueTypeButton()->isHidden());
}

TEST_F(ComposerControlsTest, WithoutThePermissionToSendFilesTheFileButtonsAreHidden)
{
    struct Case
    {
        const char *name;
        qint64 room;
        bool isAllowed;
    };
    // Alice is no member of an unknown room: nothing may be sent there.
    const Case cases[] = {{"member", design, true}, {"no member", 987654, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TextMessageEditorViewImpl *composer = makeComposer(*alice, c.room);
        testkit::processEventsFor(20);
        ToolBar *toolBar = composer->toolBar();
        EXPECT_EQ(toolBar->attachFilesButton()->action()->isVisible(), c.isAllowed);
        EXPECT_EQ(toolBar->recordVoiceMessageButton()->action()->isVisible(), c.isAllowed);
        EXPECT_EQ(RecordVoiceMessageAction::instance(composer)->isEnabled(), c.isAllowed);
        // The configuration, the visible buttons and the enabled voice action have to agree on the
        // same permission.
        EXPECT_EQ(composer->findChild<TextMessageEditorViewConfigImpl *>()->isSendFilesAllowed(), c.isAllowed);
        // For a member nothing is expected of this button either way; without the permission it
        // must be hidden.
        if (!c.isAllowed)
            EXPECT_FALSE(toolBar->showSnippingToolButton()->action()->isVisible());
        // Emoticons are text and don't need the permission to send files.
        EXPECT_FALSE(toolBar->selectEmoticonButton()->isHidden());
        delete composer;
    }
}

TEST_F(ComposerControlsTest, ChoosingMeetingTheFirstTimeGuessesTheNextMeeting)
{
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    ToolBar *toolBar = composer->toolBar();
    EXPECT_TRUE(toolBar->meetingButton()->isHidden());
    toolBar->typeButton()->setTextMessageType(TextMessageType::Meeting);
    EXPECT_FALSE(toolBar->meetingButton()->isHidden());
    const DateTimeDuration guessed =
        TextMessageUtil(alice->engine()).guessNextMeetingDateTimeDurationByRoomId(design);
    EXPECT_FALSE(toolBar->meetingDateTimeDuration().isNull());
    // Only the durations are compared: the tool bar and the test make their guesses at different
    // moments, so the start times could differ.
    EXPECT_EQ(toolBar->meetingDateTimeDuration().durationMillis(), guessed.durationMillis());
    // A date the user chose stays while the type stays Meeting.
    const DateTimeDuration chosen(2'000'000'000'000, 900'000);
    toolBar->meetingButton()->setMeetingDateTimeDuration(chosen);
    // Adjusting the controls again must not put a new guess in place of a time that is already
    // set.
    toolBar->adjustControls();
    EXPECT_EQ(toolBar->meetingDateTimeDuration(), chosen);
}

TEST_F(ComposerControlsTest, AttachFilesTakesTheChosenFilesAndNothingWhenCancelled)
{
    // Static, so that the chooser below can read it without capturing anything, while the test
    // changes the answer between two triggers.
    static QList<QString> answer;
    // Takes the place of the file dialog, which would wait for a user, and checks the caption on
    // the way.
    SelectFileDialog::setChooserForTesting([](QWidget *, const QString &caption) {
        EXPECT_EQ(caption, QStringLiteral("Select files to send"));
        return answer;
    });
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    QAction *action = composer->toolBar()->attachFilesButton()->action();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QStringLiteral("Attach Files"));
    // An empty list is what a cancelled dialog gives.
    answer = {};
    action->trigger();
    // Files might be added only after trigger() has returned, so events run before the list is
    // taken to be empty.
    testkit::processEventsFor(50);
    EXPECT_TRUE(composer->attachmentList()->isEmpty());
    answer = {QStringLiteral("/tmp/a.txt"), QStringLiteral("/tmp/b.txt")};
    action->trigger();
    ASSERT_TRUE(testkit::waitUntil([&] { return composer->attachmentList()->attachmentFiles().size() == 2; }));
    EXPECT_EQ(composer->attachmentList()->attachmentFiles(), answer);
    EXPECT_FALSE(composer->attachments().first().isTemporary);
    // The chooser is set through a static function and would otherwise stay in place after this
    // test.
    SelectFileDialog::setChooserForTesting(nullptr);
}

TEST_F(ComposerControlsTest, EmoticonPopupSitsAboveTheButtonAndStaysOnTheScreen)
{
    const QRect screen(0, 0, 1000, 800);
    const QSize popup(300, 200);
    struct Case
    {
        const char *name;
        QPoint button;
        QRect expected;
    };
    // The popup's right edge lines up with the button's and its bottom sits on the button's top,
    // then it is moved into the screen. A button at 500, 600 gives x = 500 + 30 - 300 = 230 and y
    // = 600 - 200 = 400. At x 990 the sum is 720, which is cut to 1000 - 300 = 700; at y 50 it is
    // -150, which becomes 0; at y 900 it is 700, which is cut to 800 - 200 = 600.
    const Case cases[] = {
        {"room everywhere", {500, 600}, {500 + 30 - 300, 600 - 200, 300, 200}},
        {"right edge", {990, 600}, {1000 - 300, 600 - 200, 300, 200}},
        {"top edge", {500, 50}, {230, 0, 300, 200}},
        {"left edge", {10, 600}, {0, 400, 300, 200}},
        {"below the screen", {500, 900}, {230, 800 - 200, 300, 200}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SelectEmoticonButton::popupGeometry(c.button, QSize(30, 30), popup, screen), c.expected);
    }
}

TEST_F(ComposerControlsTest, EmoticonButtonOpensAndClosesItsPopupAndInsertsTheChoice)
{
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    alice->mainWindow()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(alice->mainWindow()));
    SelectEmoticonButton *button = composer->toolBar()->selectEmoticonButton();
    EXPECT_EQ(button->toolTip(), QStringLiteral("Emoticons"));
    button->click();
    ASSERT_TRUE(button->isChecked());
    ASSERT_NE(button->emoticonsWidget(), nullptr);
    EXPECT_TRUE(button->emoticonsWidget()->isVisible());

    const Emoticon *emoticon = EmoticonList::instance()->emoticonsAll().first();
    // Emitted by hand in place of a click in the popup; the emoticon must arrive in the editor as
    // its Unicode text.
    emit button->emoticonsWidget()->emoticonSelected(emoticon);
    EXPECT_EQ(composer->editor()->text(), emoticon->unicodeText());

    button->click();
    EXPECT_FALSE(button->isChecked());
    // The button is unchecked at once, but the popup may go later, so the next click waits until
    // there is none left.
    ASSERT_TRUE(testkit::waitUntil([&] { return button->emoticonsWidget() == nullptr; }));
    // Opening again after a full close must give a new popup.
    button->click();
    EXPECT_TRUE(button->isChecked());
    ASSERT_NE(button->emoticonsWidget(), nullptr);
    // Closed from outside (a press elsewhere): the button follows.
    button->emoticonsWidget()->close();
    EXPECT_TRUE(testkit::waitUntil([&] { return !button->isChecked(); }));
}

TEST_F(ComposerControlsTest, EmoticonPopupFollowsTheWindow)
{
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    alice->mainWindow()->resize(640, 480);
    alice->mainWindow()->move(100, 300);
    alice->mainWindow()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(alice->mainWindow()));
    SelectEmoticonButton *button = composer->toolBar()->selectEmoticonButton();
    button->click();
    ASSERT_NE(button->emoticonsWidget(), nullptr);
    // A function and not a fixed value, because the button's place on the screen changes with the
    // window and has to be worked out again at each look.
    const auto expected = [&] {
        return SelectEmoticonButton::popupGeometry(button->mapToGlobal(QPoint(0, 0)), button->size(),
                                                   button->emoticonsWidget()->sizeHint(),
                                                   button->screen()->geometry());
    };
    EXPECT_EQ(button->emoticonsWidget()->geometry(), expected());
    const QRect before = button->emoticonsWidget()->geometry();
    alice->mainWindow()->move(160, 240);
    ASSERT_TRUE(testkit::waitUntil([&] { return button->emoticonsWidget()->geometry() == expected(); }));
    // Without this check, a window that never moved would pass the wait above, with popup and
    // button both in their old places.
    EXPECT_NE(button->emoticonsWidget()->geometry(), before);
}

TEST_F(ComposerControlsTest, ATouchOutsideThePopupClosesIt)
{
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    alice->mainWindow()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(alice->mainWindow()));
    SelectEmoticonButton *button = composer->toolBar()->selectEmoticonButton();
    button->click();
    ASSERT_NE(button->emoticonsWidget(), nullptr);
    // The touches are sent to the popup's own window and count from its top left corner, so 5, 5
    // lies inside it and -40, -40 outside.
    QWindow *popupWindow = button->emoticonsWidget()->windowHandle();
    ASSERT_NE(popupWindow, nullptr);
    // The test owns the device and has to keep it alive for as long as touches are sent with it.
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    QPointingDevice *touchScreen = device.get();
    // Inside: the picker keeps going.
    QTest::touchEvent(popupWindow, touchScreen).press(0, QPoint(5, 5));
    QTest::touchEvent(popupWindow, touchScreen).release(0, QPoint(5, 5));
    // Gives a wrongly triggered close the time to happen before the popup is checked to be still
    // there.
    testkit::processEventsFor(50);
    EXPECT_NE(button->emoticonsWidget(), nullptr);
    // Outside: the popup closes and the button follows.
    QTest::touchEvent(popupWindow, touchScreen).press(0, QPoint(-40, -40));
    EXPECT_TRUE(testkit::waitUntil([&] { return button->emoticonsWidget() == nullptr && !button->isChecked(); }));
}

TEST_F(ComposerControlsTest, ConfigurationFollowsTheCommonSections)
{
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    auto *config = composer->findChild<TextMessageEditorViewConfigImpl *>();
    ASSERT_NE(config, nullptr);
    // Counts over the whole test: each of the first two changes must add exactly one signal, and
    // the third none.
    QSignalSpy updated(config, &TextMessageEditorViewConfig::updated);

    changeCommonSection<TextMessageEditorConfig>([](TextMessageEditorConfig *s) { s->m_enterKeyBehavior = 2; });
    ASSERT_TRUE(testkit::waitUntil([&] { return updated.count() == 1; }));
    EXPECT_EQ(config->enterKeyBehavior(), EnterKeyBehavior::fromInt(2));

    const QFont before = config->font(composer);
    changeCommonSection<FontsAndUiScaleConfig>(
        [](FontsAndUiScaleConfig *s) { s->m_textMessageFontZoomPercent = 150; });
    ASSERT_TRUE(testkit::waitUntil([&] { return updated.count() == 2; }));
    const QFont after = config->font(composer);
    // A font set in pixels reports a negative point size, so the pixel size is used in that case.
    const double beforeSize = before.pointSizeF() > 0 ? before.pointSizeF() : before.pixelSize();
    const double afterSize = after.pointSizeF() > 0 ? after.pointSizeF() : after.pixelSize();
    const QFont body = Typography::global()->bodyFont(composer);
    const double bodySize = body.pointSizeF() > 0 ? body.pointSizeF() : body.pixelSize();
    // The zoom is applied to the body font. The tolerance leaves room for rounding to a whole
    // size: a body font of 13 gives 19.5, and both 19 and 20 would pass.
    EXPECT_NEAR(afterSize, bodySize * 1.5, 0.51);
    EXPECT_NE(beforeSize, afterSize);

    // The flag is flipped, so the section really changes, yet it is one the composer's
    // configuration doesn't depend on.
    changeCommonSection<DiagnosticsConfig>([](DiagnosticsConfig *s) { s->setVoiceEchoEnabled(!s->isVoiceEchoEnabled()); });
    // A signal that must not come can't be waited for, so the test allows a fixed time and then
    // looks at the count.
    testkit::processEventsFor(100);
    EXPECT_EQ(updated.count(), 2);

    EXPECT_EQ(config->layoutDirection(), Qt::LeftToRight);
    EXPECT_FALSE(config->isSymbolicEmoticonsReplaceEnabled());
    EXPECT_TRUE(config->isMMenuContextMenuEnabled());
    EXPECT_TRUE(config->isSendFilesAllowed());
}

TEST_F(ComposerControlsTest, SpellCheckerAdapterSharesTheProfilesCheckerAndMapsTokenTypes)
{
    TextMessageEditorViewImpl *first = makeComposer(*alice, design);
    TextMessageEditorViewImpl *second = makeComposer(*alice, general);
    auto *a = first->findChild<TextMessageEditorSpellCheckerImpl *>();
    auto *b = second->findChild<TextMessageEditorSpellCheckerImpl *>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The same pointer for two composers in different rooms: the checker belongs to the profile
    // and not to a single composer.
    EXPECT_EQ(a->spellChecker(), b->spellChecker());
    EXPECT_EQ(a->spellChecker()->objectName(), QStringLiteral("SpellChecker"));

    struct Case
    {
        int tokenizerType;
        TextToken::Type expected;
    };
    // Types 0 to 2 have a counterpart of their own. The other values, including the unknown 99,
    // become Separator.
    const Case cases[] = {{0, TextToken::Word},      {1, TextToken::Url},       {2, TextToken::EmailAddress},
                          {3, TextToken::Separator}, {4, TextToken::Separator}, {99, TextToken::Separator}};
    for (const Case &c : cases)
        EXPECT_EQ(TextMessageEditorSpellCheckerImpl::toTokenType(c.tokenizerType), c.expected) << c.tokenizerType;

    const QList<TextToken> tokens = a->splitTextIntoTokens(QStringLiteral("Hi you"));
    // The last value of a token is the position where it starts: "Hi" at 0, the space after it at
    // 2, "you" at 3.
    ASSERT_EQ(tokens.size(), 3);
    EXPECT_EQ(tokens.at(0), TextToken(TextToken::Word, QStringLiteral("Hi"), 0));
    EXPECT_EQ(tokens.at(1).type(), TextToken::Separator);
    EXPECT_EQ(tokens.at(2), TextToken(TextToken::Word, QStringLiteral("you"), 3));

    QSignalSpy configured(a, &TextMessageEditorSpellChecker::configured);
    a->addWordToUserDictionary(QStringLiteral("Ombrixish"));
    // The signal has to come before addWordToUserDictionary returns, as nothing is waited for
    // here; more than one is accepted.
    EXPECT_GE(configured.count(), 1);
}

TEST_F(ComposerControlsTest, RecordingTimeReadsMinutesAndSeconds)
{
    struct Case
    {
        long long millis;
        const char *text;
    };
    // Parts of a second are cut and not rounded, so 59999 still reads 00:59. Minutes go on past
    // the hour, with 3'660'000 / 60'000 = 61, and a negative time reads as zero.
    const Case cases[] = {{0, "00:00"},   {999, "00:00"},      {5000, "00:05"},
                          {59999, "00:59"}, {61000, "01:01"}, {3'660'000, "61:00"},
                          {-5000, "00:00"}};
    for (const Case &c : cases)
        EXPECT_EQ(VoiceRecordingProgressWidget::formatDuration(c.millis), QLatin1String(c.text)) << c.millis;
}

TEST_F(ComposerControlsTest, PlaceholderNamesTheDiscussion)
{
    const qint64 top = post(*alice, design, QStringLiteral("Placeholder topic"));
    TextMessageEditorViewImpl *mainThread = makeComposer(*alice, design);
    TextMessageEditorViewImpl *discussion = makeComposer(*alice, design, top);
    // The placeholder ends in the single ellipsis character, which three typed dots would not
    // match.
    const QString ellipsis = QString(QChar(0x2026));
    EXPECT_EQ(textEdit(mainThread)->placeholderText(), QStringLiteral("Write a message") + ellipsis);
    EXPECT_EQ(textEdit(discussion)->placeholderText(), QStringLiteral("Discussion - Write a message") + ellipsis);
}

TEST_F(ComposerControlsTest, VoiceMessageActionFollowsItsCheckedState)
{
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    RecordVoiceMessageAction *action = RecordVoiceMessageAction::instance(composer);
    // Asking again for the same composer gives the same action, so a menu or button can share it
    // and its checked state.
    EXPECT_EQ(RecordVoiceMessageAction::instance(composer), action);
    EXPECT_TRUE(action->isCheckable());
    EXPECT_EQ(action->text(), QStringLiteral("Record voice message"));
    // With signals blocked, nothing connected to the action reacts to the check mark, so no
    // recording is set off. The text isn't refreshed through a signal either, which is why
    // updateText() is called directly.
    action->blockSignals(true);
    action->setChecked(true);
    action->blockSignals(false);
    action->updateText();
    EXPECT_EQ(action->text(), QStringLiteral("Stop recording"));
}

} // namespace

} // namespace composer_test
