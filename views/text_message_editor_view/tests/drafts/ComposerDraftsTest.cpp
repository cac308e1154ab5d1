/*
 * Checks that what a user leaves unsent in a composer outlives that composer and comes back in the
 * next one made for the same profile, room and thread. The tests fill a composer, delete it so
 * that its state lands in the process-wide TextMessageEditorStateStorage, then make another and
 * read its widgets. The delete is thus the step under test and has to come before the second
 * makeComposer. Taking a draft removes it from the storage, so a draft is either in the storage or
 * in a living composer.
 */
#include "../fixtures/ComposerFixture.h"

#include "EntityAccents.h"
#include "SelectIssueAssigneesButton.h"
#include "SelectIssueStatusButton.h"
#include "SelectIssueTypeButton.h"
#include "SelectMeetingDateTimeDurationButton.h"
#include "SelectTextMarkupTypeButton.h"
#include "SelectTextMessagePriorityButton.h"
#include "SelectTextMessageTypeButton.h"
#include "impl/CancelableQuoteWidget.h"
#include "AttachmentPreviewListWidget.h"
#include "impl/TextMessageEditorStateStorage.h"
#include "impl/ToolBar.h"
#include "text_message/delete/DeleteTextMessageRequest.h"
#include "widgets/button/MButton.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace composer_test {

namespace {

using text_message_editor_view_impl::StateKey;
using text_message_editor_view_impl::TextMessageEditorStateStorage;

class ComposerDraftsTest : public ComposerFixture
{
protected:
    // Asks with contains because takeState would remove the very draft being checked. Both clients
    // share this one storage in the process, and the profile name in the key is what separates
    // them. A parent of -1 stands for the room's main thread.
    bool isStored(testkit::ViewClientProfile &client, qint64 roomId, qint64 parent) const
    {
        return TextMessageEditorStateStorage::globalInstance()->contains(
            StateKey(client.profile()->profileName(), roomId, parent));
    }

};

TEST_F(ComposerDraftsTest, EverythingUnsentComesBackPerThread)
{
    // Posted by bob so that alice has someone else's message to quote.
    const qint64 bobs = post(*bob, design, QStringLiteral("Reply to me later"));
    const qint64 top = post(*alice, design, QStringLiteral("A discussion"));
    const qint64 bobId = userIdByName(*alice, "bob");
    const QString file = writeFile(QStringLiteral("draft.txt"));

    TextMessageEditorViewImpl *mainThread = makeComposer(*alice, design);
    // The two trailing spaces matter: the text is compared whole below, so a draft that got
    // trimmed on the way would fail.
    type(mainThread, QStringLiteral("Unsent words  "));
    mainThread->quoteTextMessage(bobs);
    mainThread->addFilesToAttach({file});
    ToolBar *toolBar = mainThread->toolBar();
    // The values chosen from here on differ from the defaults (Regular, plain text, Normal, Task,
    // Backlog, nobody assigned). A field that was not carried over would otherwise pass unnoticed.
    toolBar->typeButton()->setTextMessageType(TextMessageType::Issue);
    toolBar->markupButton()->setTextMarkupType(TextMarkupType::TextMarkdown);
    toolBar->priorityButton()->setTextMessagePriority(TextMessagePriority::Low);
    toolBar->issueTypeButton()->setIssueType(IssueType::Bug);
    toolBar->issueStatusButton()->setIssueStatus(IssueStatus::InProgress);
    toolBar->assigneesButton()->setAssignedUserIds(FlatSet<qint64>({bobId}));
    // Open at the same time as the main thread's composer and different from it in the parent id
    // alone, so two drafts of one room have to sit side by side.
    TextMessageEditorViewImpl *discussion = makeComposer(*alice, design, top);
    type(discussion, QStringLiteral("In the discussion"));
    delete mainThread;
    delete discussion;

    // Reopened in the other order than they were closed. The discussion must get its own text and
    // nothing of the main thread's, hence the check for no quote.
    TextMessageEditorViewImpl *discussionAgain = makeComposer(*alice, design, top);
    EXPECT_EQ(discussionAgain->editor()->text(), QStringLiteral("In the discussion"));
    EXPECT_FALSE(discussionAgain->quoteWidget()->hasQuote());
    TextMessageEditorViewImpl *again = makeComposer(*alice, design);
    EXPECT_EQ(again->editor()->text(), QStringLiteral("Unsent words  "));
    EXPECT_EQ(again->quoteWidget()->quoteMessageId(), bobs);
    // isVisibleTo tells whether the button would show if the quote widget did, so the result does
    // not depend on a window being on screen. In a new message the quote can be cancelled; the
    // editing test below expects the opposite.
    EXPECT_TRUE(again->quoteWidget()->cancelButton()->isVisibleTo(again->quoteWidget()));
    EXPECT_EQ(again->attachmentList()->attachmentFiles(), QList<QString>({file}));
    EXPECT_EQ(again->toolBar()->textMessageType(), TextMessageType::Issue);
    EXPECT_EQ(again->toolBar()->textMarkupType(), TextMarkupType::TextMarkdown);
    EXPECT_EQ(again->toolBar()->textMessagePriority(), TextMessagePriority::Low);
    EXPECT_EQ(again->toolBar()->issueType(), IssueType::Bug);
    EXPECT_EQ(again->toolBar()->issueStatus(), IssueStatus::InProgress);
    EXPECT_EQ(again->toolBar()->assignedUserIds(), FlatSet<long long>({bobId}));
    // Taken out while the composer lives.
    EXPECT_FALSE(isStored(*alice, design, -1));
}

TEST_F(ComposerDraftsTest, AnEmptyComposerStoresNothingAndComesBackWithDefaults)
{
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    // A tool bar choice alone is not content: Low is forgotten with the composer, and the next one
    // starts at Normal.
    composer->toolBar()->priorityButton()->setTextMessagePriority(TextMessagePriority::Low);
    delete composer;
    EXPECT_FALSE(isStored(*alice, design, -1));
    composer = makeComposer(*alice, design);
    EXPECT_EQ(composer->toolBar()->textMessagePriority(), TextMessagePriority::Normal);

    // Blank text counts as content.
    type(composer, QStringLiteral("  "));
    delete composer;
    EXPECT_TRUE(isStored(*alice, design, -1));
    composer = makeComposer(*alice, design);
    EXPECT_EQ(composer->editor()->text(), QStringLiteral("  "));
}

TEST_F(ComposerDraftsTest, NeverCrossesProfilesWithEqualRoomIds)
{
    // The test proves nothing unless both clients know the room by the same id, so it stops here
    // if they don't.
    ASSERT_EQ(roomIdByName(*bob, "Design"), design);
    const QString file = writeFile(QStringLiteral("alice-only.txt"));
    const qint64 mine = post(*alice, design, QStringLiteral("Alice edits this"));
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    // Starting to edit loads the message's text into the editor, which is why nothing is typed
    // here and the text is still expected back at the end.
    composer->setEditingTextMessageId(mine);
    composer->addFilesToAttach({file});
    delete composer;

    // Opened while alice's draft is stored under the same room and parent. Bob must get an empty
    // composer, where -1 means that no message is being edited.
    TextMessageEditorViewImpl *bobs = makeComposer(*bob, design);
    EXPECT_TRUE(bobs->editor()->text().isEmpty());
    EXPECT_TRUE(bobs->attachmentList()->isEmpty());
    EXPECT_EQ(bobs->editingTextMessageId(), -1);
    delete bobs;

    // Opening and closing bob's composer in between must neither have used up alice's draft nor
    // replaced it.
    TextMessageEditorViewImpl *alices = makeComposer(*alice, design);
    EXPECT_EQ(alices->editingTextMessageId(), mine);
    EXPECT_EQ(alices->editor()->text(), QStringLiteral("Alice edits this"));
    EXPECT_EQ(alices->attachmentList()->attachmentFiles(), QList<QString>({file}));
}

TEST_F(ComposerDraftsTest, EditingComesBackUnlessTheMessageWasDeleted)
{
    const qint64 bobs = post(*bob, design, QStringLiteral("Asked"));
    TextMessageEditorViewImpl *replier = makeComposer(*alice, design);
    // The reply carries a quote so that the later edit has one to bring back too.
    replier->quoteTextMessage(bobs);
    type(replier, QStringLiteral("Answered"));
    press(replier, Qt::Key_Return);
    // The id is known only once the sent message has arrived in alice's data, and the rest of the
    // test edits that id.
    const TextMessage reply = waitForLast(*alice, design, QStringLiteral("Answered"));
    ASSERT_FALSE(reply.isNull());
    delete replier;

    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    composer->setEditingTextMessageId(reply.textMessageId());
    // Typed after the loaded text, giving "Answered more". This differs from the sent "Answered",
    // so the restored editor can't be passing with the message's own text loaded afresh.
    typeAtEnd(composer, QStringLiteral(" more"));
    delete composer;
    // The mark that a message is being edited belongs to the living composer, not to the draft: it
    // goes with the delete and is back once the draft is restored.
    EXPECT_FALSE(EntityAccents::instance(alice->viewContext())->isTextMessageEditing(reply.textMessageId()));

    composer = makeComposer(*alice, design);
    EXPECT_EQ(composer->editingTextMessageId(), reply.textMessageId());
    EXPECT_EQ(composer->editor()->text(), QStringLiteral("Answered more"));
    EXPECT_EQ(composer->quoteWidget()->quoteMessageId(), bobs);
    // During an edit the quote is shown without a way to cancel it.
    EXPECT_FALSE(composer->quoteWidget()->cancelButton()->isVisibleTo(composer->quoteWidget()));
    EXPECT_TRUE(EntityAccents::instance(alice->viewContext())->isTextMessageEditing(reply.textMessageId()));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    composer->addImageToAttach(image);
    // The image shows up in the list some time after the call, and first() on an empty list would
    // be invalid, so the wait has to come first.
    ASSERT_TRUE(testkit::waitUntil([&] { return !composer->attachmentList()->isEmpty(); }));
    const QString pasted = composer->attachmentList()->attachmentFiles().first();
    delete composer;

    using namespace client_server_protocol;
    // Sent past the composer, while none is open: the draft still names the message when it
    // disappears.
    alice->network()->sendSystemTriggeredRequest(DeleteTextMessageRequest(Request::nextRequestId(),
                                                                          reply.textMessageId()));
    // The next composer is made only after alice's own copy is gone. Made earlier, it could still
    // find the message and restore the edit.
    ASSERT_TRUE(testkit::waitUntil([&] { return stored(*alice, reply.textMessageId()).isNull(); }));
    composer = makeComposer(*alice, design);
    // The whole draft goes, not just its editing id. Otherwise "Answered more" would turn up as a
    // new message.
    EXPECT_EQ(composer->editingTextMessageId(), -1);
    EXPECT_TRUE(composer->editor()->text().isEmpty());
    EXPECT_FALSE(composer->quoteWidget()->hasQuote());
    EXPECT_TRUE(composer->attachmentList()->isEmpty());
    // The dropped draft's pasted image goes with it.
    EXPECT_FALSE(QFile::exists(pasted));
}

TEST_F(ComposerDraftsTest, APastedImageStaysTemporaryThroughADraft)
{
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    composer->addImageToAttach(image);
    ASSERT_TRUE(testkit::waitUntil([&] { return !composer->attachmentList()->isEmpty(); }));
    // Remembered to show that the same file, not a copy under another name, is listed after the
    // round trip.
    const QString pasted = composer->attachmentList()->attachmentFiles().first();
    delete composer;

    composer = makeComposer(*alice, design);
    ASSERT_EQ(composer->attachmentList()->attachmentFiles(), QList<QString>({pasted}));
    // The flag has to survive the draft along with the path, since it marks the file as one to
    // delete when it is no longer wanted. The removal below relies on it.
    EXPECT_TRUE(composer->attachments().first().isTemporary);
    EXPECT_TRUE(QFile::exists(pasted));
    // Checked without waiting: the file is gone by the time the removal returns.
    removeAttachment(composer, pasted);
    EXPECT_FALSE(QFile::exists(pasted));
}

} // namespace

} // namespace composer_test
