/*
 * Checks how a composer enters and leaves the editing of a sent message. Each test posts messages
 * through the clients, puts a composer into editing by the Up key or by setEditingTextMessageId(),
 * and then sends, cancels, replies or has the message deleted. The editing id, which is -1 when
 * nothing is edited, has to stay in step with the editor text, the cancel button, the send
 * button's tooltip and the accent shared through the view context. Bob's client supplies messages
 * that alice does not own and shows what really arrived through the server.
 */
#include "../fixtures/ComposerFixture.h"

#include "EntityAccents.h"
#include "SelectMeetingDateTimeDurationButton.h"
#include "SelectTextMessageTypeButton.h"
#include "TextMessageProperties.h"
#include "core/NetworkMessageType.h"
#include "impl/CancelEditingConfirmationBox.h"
#include "impl/CancelableQuoteWidget.h"
#include "impl/SendTextMessageButton.h"
#include "impl/ToolBar.h"
#include "text_message/delete/DeleteTextMessageRequest.h"
#include "widgets/button/MButton.h"

#include <QApplication>

namespace composer_test {

namespace {

using client_server_protocol::NetworkMessageType;
using text_message_editor_view_impl::CancelEditingConfirmationBox;

class ComposerEditingTest : public ComposerFixture
{
protected:
    // Finds boxes at any depth below the main window, visible or not, so a box counts as open
    // until it is destroyed. The tests therefore delete a box before they look for the next one.
    CancelEditingConfirmationBox *openBox() const
    {
        const auto boxes = alice->mainWindow()->findChildren<CancelEditingConfirmationBox *>();
        return boxes.isEmpty() ? nullptr : boxes.last();
    }
};

TEST_F(ComposerEditingTest, UpInAnEmptyControlEditsTheLastOwnMessageOfTheThread)
{
    const qint64 first = post(*alice, design, QStringLiteral("First of mine"));
    const qint64 last = post(*alice, design, QStringLiteral("Last with @bob"));
    // The newest message is bob's, so Up has to search back for alice's own one instead of taking
    // the last in the thread.
    post(*bob, design, QStringLiteral("Bob speaks last"));
    ASSERT_GT(first, 0);
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    press(composer, Qt::Key_Up);
    EXPECT_EQ(composer->editingTextMessageId(), last);
    // The mention comes back as the name the user typed.
    EXPECT_EQ(composer->editor()->text(), QStringLiteral("Last with @bob"));
    // isVisibleTo() tells whether the button would show if the composer did, so the check holds
    // without a shown window.
    EXPECT_TRUE(composer->cancelEditingButton()->isVisibleTo(composer));
    EXPECT_EQ(composer->sendButton()->toolTip(), QStringLiteral("Update"));
    EXPECT_TRUE(EntityAccents::instance(alice->viewContext())->isTextMessageEditing(last));

    // While an edit is in progress Up does not start another one.
    composer->editor()->clear();
    // Switches straight from one edit to the other; the accent has to leave the message edited
    // before.
    composer->setEditingTextMessageId(first);
    // Starting the edit loaded the message text. The editor must be empty again, or Up would be
    // ignored for its text and not for the running edit.
    composer->editor()->clear();
    press(composer, Qt::Key_Up);
    EXPECT_EQ(composer->editingTextMessageId(), first);
    EXPECT_FALSE(EntityAccents::instance(alice->viewContext())->isTextMessageEditing(last));
}

TEST_F(ComposerEditingTest, UpDoesNothingWithoutAnOwnMessageInTheThread)
{
    const qint64 top = post(*bob, design, QStringLiteral("Bob's topic"));
    post(*bob, design, QStringLiteral("Bob's comment"), top);
    // Alice does own a message in this room, but outside the thread that top starts. A search
    // through the whole room would wrongly find it.
    post(*alice, design, QStringLiteral("Alice in the main thread"));
    TextMessageEditorViewImpl *discussion = makeComposer(*alice, design, top);
    press(discussion, Qt::Key_Up);
    EXPECT_EQ(discussion->editingTextMessageId(), -1);
    // Up with text in the control moves the cursor; it does not edit.
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    type(composer, QStringLiteral("draft"));
    press(composer, Qt::Key_Up);
    EXPECT_EQ(composer->editingTextMessageId(), -1);
}

TEST_F(ComposerEditingTest, EditingSendsAnUpdateThatBobReceives)
{
    const qint64 id = post(*alice, design, QStringLiteral("Typo herre"));
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    composer->setEditingTextMessageId(id);
    composer->editor()->setText(QStringLiteral("Typo here"));
    // The server and its counter are shared with other requests, so the test compares with the
    // count before the send instead of a fixed number.
    const int before = s_server->receivedMessageCount(NetworkMessageType::UpdateTextMessageRequest);
    press(composer, Qt::Key_Return);
    ASSERT_TRUE(testkit::waitUntil([&] { return stored(*bob, id).text() == QStringLiteral("Typo here"); }));
    EXPECT_EQ(s_server->receivedMessageCount(NetworkMessageType::UpdateTextMessageRequest), before + 1);
    // Bob's copy and alice's composer change independently of each other, so the end of the edit
    // is waited for separately.
    ASSERT_TRUE(testkit::waitUntil([&] { return composer->editingTextMessageId() == -1; }));
    EXPECT_TRUE(composer->editor()->text().isEmpty());
    EXPECT_FALSE(composer->cancelEditingButton()->isVisibleTo(composer));
    EXPECT_FALSE(EntityAccents::instance(alice->viewContext())->isTextMessageEditing(id));
}

TEST_F(ComposerEditingTest, EditingAMeetingKeepsItsStoredDate)
{
    using namespace client_server_protocol;
    TextMessageProperties properties;
    const DateTimeDuration meeting(1'900'000'000'000, 1'800'000);
    properties.setDateTimeDuration(meeting);
    // Creates the meeting by a direct request, past the composer, so that the stored properties do
    // not depend on the code under test.
    alice->network()->sendSystemTriggeredRequest(CreateTextMessageRequest(
        Request::nextRequestId(), design, 0, TextMessageType::Meeting, TextMarkupType::TextPlain,
        QStringLiteral("Planning"), properties.toByteArray()));
    const TextMessage stored = waitForLast(*alice, design, QStringLiteral("Planning"));
    ASSERT_FALSE(stored.isNull());
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    composer->setEditingTextMessageId(stored.textMessageId());
    // Starting the edit must fill the tool bar from the stored message, since the type and date
    // chosen there belong to what is being edited.
    EXPECT_EQ(composer->toolBar()->textMessageType(), TextMessageType::Meeting);
    EXPECT_EQ(composer->toolBar()->meetingDateTimeDuration(), meeting);
    composer->editor()->setText(QStringLiteral("Planning, room 2"));
    press(composer, Qt::Key_Return);
    // The local variable named stored hides the fixture's function of that name, hence the
    // qualified call.
    ASSERT_TRUE(testkit::waitUntil(
        [&] { return ComposerFixture::stored(*bob, stored.textMessageId()).text() == QStringLiteral("Planning, room 2"); }));
    // Just the text was changed, so equal dates show that the update carried the meeting's
    // properties along instead of dropping them.
    EXPECT_EQ(ComposerFixture::stored(*bob, stored.textMessageId()).properties().dateTimeDuration(), meeting);
}

TEST_F(ComposerEditingTest, EscapeLeavesAnUnchangedEditAtOnceAndAsksForAChangedOne)
{
    const qint64 id = post(*alice, design, QStringLiteral("Steady text"));
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    composer->setEditingTextMessageId(id);
    // Nothing differs from the stored message, so the edit ends within the key press and no
    // waiting is needed.
    press(composer, Qt::Key_Escape);
    EXPECT_EQ(composer->editingTextMessageId(), -1);
    EXPECT_EQ(openBox(), nullptr);

    composer->setEditingTextMessageId(id);
    typeAtEnd(composer, QStringLiteral(" changed"));
    press(composer, Qt::Key_Escape);
    // The question alone changes nothing: the edit goes on until the box is confirmed.
    EXPECT_EQ(composer->editingTextMessageId(), id);
    CancelEditingConfirmationBox *box = openBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(CancelEditingConfirmationBox::createText(),
              QStringLiteral("Unsaved changes made to the message will be lost.\r\n\r\nAre you sure?"));
    // Closing the box keeps the edit.
    delete box;
    // Deleting the box emits no confirmed(), which makes it the same as declining. It also lets
    // the next openBox() find a new box and not this one.
    EXPECT_EQ(composer->editingTextMessageId(), id);
    EXPECT_EQ(composer->editor()->text(), QStringLiteral("Steady text changed"));

    // The cancel button asks too; confirming leaves editing and clears the composer.
    composer->cancelEditingButton()->click();
    box = openBox();
    ASSERT_NE(box, nullptr);
    // Stands for the user's consent. The composer reacts inside the emit, so the checks can follow
    // at once.
    emit box->confirmed();
    EXPECT_EQ(composer->editingTextMessageId(), -1);
    EXPECT_TRUE(composer->editor()->text().isEmpty());
    delete box;
}

TEST_F(ComposerEditingTest, EscapeInAnIdleComposerTakesTheFocusOut)
{
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    alice->mainWindow()->show();
    // A widget reports hasFocus() only in the active window, so the window must be shown and
    // active before focus can be tested.
    QApplication::setActiveWindow(alice->mainWindow());
    ASSERT_TRUE(QTest::qWaitForWindowActive(alice->mainWindow()));
    composer->setFocus(Qt::OtherFocusReason);
    // The composer is given the focus, but its inner text edit must end up holding it.
    ASSERT_TRUE(testkit::waitUntil([&] { return textEdit(composer)->hasFocus(); }));
    type(composer, QStringLiteral("kept"));
    press(composer, Qt::Key_Escape);
    // With no edit to cancel, Escape gives up the focus, and the typed draft stays without a
    // question.
    EXPECT_FALSE(textEdit(composer)->hasFocus());
    EXPECT_EQ(composer->editor()->text(), QStringLiteral("kept"));
    EXPECT_EQ(openBox(), nullptr);
}

TEST_F(ComposerEditingTest, AChangedToolBarChoiceCountsAsAChange)
{
    const qint64 id = post(*alice, design, QStringLiteral("Plain"));
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    composer->setEditingTextMessageId(id);
    // The text stays as stored and just the type differs, so a comparison of texts alone would end
    // the edit without asking.
    composer->toolBar()->typeButton()->setTextMessageType(TextMessageType::Issue);
    composer->cancelEditingWithConfirmation();
    EXPECT_EQ(composer->editingTextMessageId(), id);
    ASSERT_NE(openBox(), nullptr);
    delete openBox();
}

TEST_F(ComposerEditingTest, StartingAReplyWhileEditingDropsTheEditWithoutAsking)
{
    const qint64 mine = post(*alice, design, QStringLiteral("Mine to edit"));
    const qint64 bobs = post(*bob, design, QStringLiteral("Bob to answer"));
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    composer->setEditingTextMessageId(mine);
    typeAtEnd(composer, QStringLiteral(" changed"));
    // An edit and a new reply exclude each other. Unlike Escape, quoting discards the changed text
    // at once, and the composer starts the reply empty.
    composer->quoteTextMessage(bobs);
    EXPECT_EQ(openBox(), nullptr);
    EXPECT_EQ(composer->editingTextMessageId(), -1);
    EXPECT_TRUE(composer->editor()->text().isEmpty());
    EXPECT_EQ(composer->quoteWidget()->quoteMessageId(), bobs);
    // The quote of a reply not yet sent can still be taken off; the next test shows the opposite
    // for a reply already sent.
    EXPECT_TRUE(composer->quoteWidget()->cancelButton()->isVisibleTo(composer->quoteWidget()));
    EXPECT_EQ(composer->sendButton()->toolTip(), QStringLiteral("Reply"));
}

TEST_F(ComposerEditingTest, EditingAReplyShowsItsQuoteWithoutTheCancelButton)
{
    const qint64 bobs = post(*bob, design, QStringLiteral("Original question"));
    TextMessageEditorViewImpl *replier = makeComposer(*alice, design);
    replier->quoteTextMessage(bobs);
    type(replier, QStringLiteral("My reply"));
    press(replier, Qt::Key_Return);
    // The composer does not hand out the new message's id, so the reply is looked up by its text
    // once alice's client has it.
    const TextMessage reply = waitForLast(*alice, design, QStringLiteral("My reply"));
    ASSERT_FALSE(reply.isNull());
    delete replier;

    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    composer->setEditingTextMessageId(reply.textMessageId());
    EXPECT_EQ(composer->quoteWidget()->quoteMessageId(), bobs);
    // The quote is shown for reading here: an edit changes the reply but cannot detach it from its
    // question.
    EXPECT_FALSE(composer->quoteWidget()->cancelButton()->isVisibleTo(composer->quoteWidget()));
    // Editing takes precedence over the quote, which would otherwise make the button say "Reply".
    EXPECT_EQ(composer->sendButton()->toolTip(), QStringLiteral("Update"));
}

TEST_F(ComposerEditingTest, MessageDeletedWhileEditedTurnsTheComposerBackKeepingTheText)
{
    const qint64 id = post(*alice, design, QStringLiteral("Going away"));
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    composer->setEditingTextMessageId(id);
    typeAtEnd(composer, QStringLiteral(" soon"));
    using namespace client_server_protocol;
    // The request bypasses the composer, which has to learn of the deletion from its client, hence
    // the wait below.
    alice->network()->sendSystemTriggeredRequest(DeleteTextMessageRequest(Request::nextRequestId(), id));
    ASSERT_TRUE(testkit::waitUntil([&] { return composer->editingTextMessageId() == -1; }));
    // Both the loaded text and the unsaved addition survive, so the user loses no words to a
    // deletion.
    EXPECT_EQ(composer->editor()->text(), QStringLiteral("Going away soon"));
    EXPECT_FALSE(composer->cancelEditingButton()->isVisibleTo(composer));
    EXPECT_EQ(composer->sendButton()->toolTip(), QStringLiteral("Send"));
    EXPECT_FALSE(EntityAccents::instance(alice->viewContext())->isTextMessageEditing(id));
    // The next send creates a new message.
    press(composer, Qt::Key_Return);
    // Bob receiving the text shows that the old id was really dropped; an update would have
    // addressed a message that is gone.
    EXPECT_FALSE(waitForLast(*bob, design, QStringLiteral("Going away soon")).isNull());
}

TEST_F(ComposerEditingTest, MessageToEditNotFoundLeavesTheComposerClearedAndNotEditing)
{
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    type(composer, QStringLiteral("dropped"));
    // No message has this id. The composer gives up its draft before it falls back to writing a
    // new message, so "dropped" is gone although no edit began.
    composer->setEditingTextMessageId(987654321);
    EXPECT_EQ(composer->editingTextMessageId(), -1);
    EXPECT_TRUE(composer->editor()->text().isEmpty());
    EXPECT_EQ(composer->sendButton()->toolTip(), QStringLiteral("Send"));
}

} // namespace

} // namespace composer_test
