/*
 * Sends messages from alice's composer through the test server and checks what bob's client
 * receives and how the composer looks afterwards. A test sets up the tool bar, the text, files or
 * a quote, sends by Return or by a direct call, and waits until bob has a message with the
 * expected text before comparing its fields. Attachments are waited for separately, because they
 * are looked up by the id of the received message. Other tests cover texts that must not be sent,
 * the deletion of temporary files, and quotes that are ignored or dropped.
 */
#include "../fixtures/ComposerFixture.h"

#include "AttachmentEngine.h"
#include "SelectIssueAssigneesButton.h"
#include "SelectIssueStatusButton.h"
#include "SelectIssueTypeButton.h"
#include "SelectMeetingDateTimeDurationButton.h"
#include "SelectTextMarkupTypeButton.h"
#include "SelectTextMessagePriorityButton.h"
#include "SelectTextMessageTypeButton.h"
#include "TextMessageProperties.h"
#include "core/NetworkMessageType.h"
#include "text_message/delete/DeleteTextMessageRequest.h"
#include "AttachmentPreviewListWidget.h"
#include "impl/SendTextMessageButton.h"
#include "TextMessageQuoteWidget.h"
#include "impl/ToolBar.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace composer_test {

namespace {

using client_server_protocol::NetworkMessageType;

class ComposerSendingTest : public ComposerFixture
{
protected:
    // A running total, so a test reads it before acting and compares the difference.
    int createRequestsAtServer() { return s_server->receivedMessageCount(NetworkMessageType::CreateTextMessageRequest); }

    // Uploads go through the controller's queue: give them time on a loaded machine.
    bool waitForAttachments(qint64 textMessageId, qsizetype count)
    {
        // Asks bob's engine, so success means that the attachments have reached the receiving side
        // and not just left alice. The number must match exactly; one attachment too many lets the
        // wait run out as well.
        return testkit::waitUntil(
            [&] {
                return bob->engine()->attachmentEngine()->attachmentsByTextMessageId(textMessageId).size() == count;
            },
            120000);
    }

};

TEST_F(ComposerSendingTest, EnterSendsTheComposedMessageWithItsFieldsAndBobReceivesIt)
{
    struct Case
    {
        const char *name;
        bool inDiscussion;
    };
    const Case cases[] = {{"main thread", false}, {"discussion", true}};
    const qint64 bobId = userIdByName(*alice, "bob");
    const qint64 carolId = userIdByName(*alice, "carol");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The discussion's first message has to exist before the composer is opened on it, since
        // its id is what selects the thread; -1 selects the main thread.
        const qint64 top = c.inDiscussion ? post(*alice, design, QStringLiteral("Topic of %1").arg(c.name)) : -1;
        TextMessageEditorViewImpl *composer = makeComposer(*alice, design, top);
        ToolBar *toolBar = composer->toolBar();
        toolBar->typeButton()->setTextMessageType(TextMessageType::Issue);
        toolBar->markupButton()->setTextMarkupType(TextMarkupType::TextMarkdown);
        toolBar->priorityButton()->setTextMessagePriority(TextMessagePriority::High);
        toolBar->issueTypeButton()->setIssueType(IssueType::Bug);
        toolBar->issueStatusButton()->setIssueStatus(IssueStatus::InProgress);
        toolBar->assigneesButton()->setAssignedUserIds(FlatSet<qint64>({bobId, carolId}));
        const QString typed = QStringLiteral("Ask @bob in %1, mail me a@").arg(c.name);
        type(composer, typed);
        press(composer, Qt::Key_Return);

        // The mention becomes a reference by user id, and the at sign that names nobody is
        // doubled, which keeps the two apart. If bob's id were 7, the discussion case would expect
        // "Ask @user#7 in discussion, mail me a@@".
        const QString expectedText =
            QStringLiteral("Ask @user#%1 in %2, mail me a@@").arg(QString::number(bobId), QLatin1String(c.name));
        const TextMessage received = waitForLast(*bob, design, expectedText, top);
        ASSERT_FALSE(received.isNull());
        // The composer is opened with -1 for the main thread, but the message that arrives there
        // has 0 as its parent.
        EXPECT_EQ(received.parentTextMessageId(), c.inDiscussion ? top : 0);
        EXPECT_EQ(received.textMessageType(), TextMessageType::Issue);
        EXPECT_EQ(received.textMarkupType(), TextMarkupType::TextMarkdown);
        EXPECT_EQ(received.properties().priority(), TextMessagePriority::High);
        EXPECT_EQ(received.properties().issueType(), IssueType::Bug);
        EXPECT_EQ(received.properties().issueStatus(), IssueStatus::InProgress);
        EXPECT_EQ(received.properties().issueAssignees(), FlatSet<long long>({bobId, carolId}));
        // Nothing was quoted, and -1 says so.
        EXPECT_EQ(received.properties().repliedToTextMessageId(), -1);

        // Accepted: the composer starts over as a plain regular message.
        ASSERT_TRUE(testkit::waitUntil([&] { return composer->editor()->text().isEmpty(); }));
        // Type, markup and priority were all set to other values above, so these checks show a
        // real reset and not defaults that were never touched.
        EXPECT_EQ(toolBar->textMessageType(), TextMessageType::Regular);
        EXPECT_EQ(toolBar->textMarkupType(), TextMarkupType::TextPlain);
        EXPECT_EQ(toolBar->textMessagePriority(), TextMessagePriority::Normal);
        delete composer;
    }
}

TEST_F(ComposerSendingTest, RegularMessageCarriesTheToolBarsMeetingAndPriority)
{
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    composer->toolBar()->priorityButton()->setTextMessagePriority(TextMessagePriority::Low);
    // A meeting time isn't tied to the Meeting type: the message stays Regular and must still
    // carry it.
    composer->toolBar()->meetingButton()->setMeetingDateTimeDuration(DateTimeDuration(1'800'000'000'000, 3'600'000));
    type(composer, QStringLiteral("regular with fields"));
    // Sends by a direct call, so this test doesn't depend on how the Return key is handled.
    composer->sendCurrentTextMessageToServer();
    const TextMessage received = waitForLast(*bob, design, QStringLiteral("regular with fields"));
    ASSERT_FALSE(received.isNull());
    EXPECT_EQ(received.textMessageType(), TextMessageType::Regular);
    EXPECT_EQ(received.properties().priority(), TextMessagePriority::Low);
    EXPECT_EQ(received.properties().dateTimeDuration(), DateTimeDuration(1'800'000'000'000, 3'600'000));
}

TEST_F(ComposerSendingTest, EmptyAndBlankTextsSendOnlyWithWaitingFiles)
{
    // isSent is the expected answer to two questions: whether the send button is enabled, and
    // whether a send really goes out.
    struct Case
    {
        const char *name;
        QString text;
        bool withFile;
        bool isSent;
    };
    const Case cases[] = {
        {"empty", QString(), false, false},
        {"spaces and line breaks", QStringLiteral("  \n \n  "), false, false},
        {"empty with a file", QString(), true, true},
        {"spaces with a file", QStringLiteral("   "), true, true},
    };
    int caseIndex = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
        // Set as a whole and not typed, because the line breaks in the second case would otherwise
        // be key presses that could send by themselves.
        composer->editor()->setText(c.text);
        if (c.withFile)
            composer->addFilesToAttach({writeFile(QStringLiteral("note%1.txt").arg(caseIndex++), "file body")});
        EXPECT_EQ(composer->sendButton()->isEnabled(), c.isSent);
        // Read right before the attempt, so that requests of earlier cases don't count.
        const int before = createRequestsAtServer();
        // Called even when the button is disabled: the send itself must turn blank text down, not
        // just the button.
        composer->sendCurrentTextMessageToServer();
        if (c.isSent) {
            const TextMessage received = waitForLast(*bob, design, c.text);
            ASSERT_FALSE(received.isNull());
            // The text goes untrimmed, and the file becomes the message's attachment.
            EXPECT_EQ(received.text(), c.text);
            EXPECT_TRUE(waitForAttachments(received.textMessageId(), 1));
        } else {
            // A message posted after it on the same connection proves the server has
            // seen everything before.
            post(*alice, design, QStringLiteral("marker after %1").arg(QLatin1String(c.name)));
            // The one additional request is the marker. Had the blank text been sent too, the
            // count would be before + 2.
            EXPECT_EQ(createRequestsAtServer(), before + 1);
        }
        // The unsent cases leave their blanks in the editor, and a composer's leftover text can
        // come back in the next one for the same room.
        composer->editor()->clear();
        delete composer;
    }
}

TEST_F(ComposerSendingTest, FilesAndAPastedImageAreUploadedOnceTheMessageExists)
{
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    composer->addFilesToAttach({writeFile(QStringLiteral("plan.txt"), "the plan")});
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    composer->addImageToAttach(image);
    // The pasted image may join the list later than the call returns, so both entries are waited
    // for before the second is read.
    ASSERT_TRUE(testkit::waitUntil([&] { return composer->attachments().size() == 2; }));
    // The image was added after plan.txt and so is at index 1. Its path is noted now because the
    // list is empty once the message is sent.
    const QString imagePath = composer->attachments().at(1).path;
    EXPECT_TRUE(composer->attachments().at(1).isTemporary);
    EXPECT_TRUE(imagePath.endsWith(QStringLiteral(".png")));
    // The mask keeps only the read and write bits of group and others. A result of zero means that
    // nobody but the owner can read or write the temporary image.
    EXPECT_EQ(QFile::permissions(imagePath) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup
                                               | QFile::WriteOther),
              QFile::Permissions());

    type(composer, QStringLiteral("two files"));
    press(composer, Qt::Key_Return);
    const TextMessage received = waitForLast(*bob, design, QStringLiteral("two files"));
    ASSERT_FALSE(received.isNull());
    // The files are looked up by the id of the message bob received, so they must belong to this
    // very message.
    ASSERT_TRUE(waitForAttachments(received.textMessageId(), 2));
    EXPECT_TRUE(composer->attachmentList()->isEmpty());
    // Uploaded, the pasted image's temporary copy goes; the user's own file stays.
    EXPECT_TRUE(testkit::waitUntil([&] { return !QFile::exists(imagePath); }, 120000));
    EXPECT_TRUE(QFile::exists(files.filePath(QStringLiteral("plan.txt"))));
}

TEST_F(ComposerSendingTest, RemovingOrDiscardingDeletesOnlyTemporaryFiles)
{
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    const QString own = writeFile(QStringLiteral("own.txt"), "mine");
    const QString temporary = writeFile(QStringLiteral("recording.ogg"), "sound");
    const QString removed = writeFile(QStringLiteral("removed.ogg"), "sound");
    composer->addFilesToAttach({own});
    // Files handed over this way are the composer's to delete, while a path given to
    // addFilesToAttach stays the user's. The two ways of letting go of a temporary file are tested
    // on one each: removal on removed.ogg, discarding on recording.ogg.
    composer->addTempFilesToAttach({temporary, removed});
    removeAttachment(composer, removed);
    EXPECT_FALSE(QFile::exists(removed));
    // Editing a message discards what the composer held.
    const qint64 id = post(*alice, design, QStringLiteral("to be edited"));
    composer->setEditingTextMessageId(id);
    // The list is empty for both remaining files, but only recording.ogg has gone from the disk as
    // well; own.txt is merely no longer attached.
    EXPECT_TRUE(composer->attachmentList()->isEmpty());
    EXPECT_TRUE(QFile::exists(own));
    EXPECT_FALSE(QFile::exists(temporary));
}

TEST_F(ComposerSendingTest, ReplyCarriesTheRepliedToIdAndTheThreadsParent)
{
    const qint64 bobsMessage = post(*bob, design, QStringLiteral("Question from bob"));
    const qint64 top = post(*alice, design, QStringLiteral("Discussion for replies"));
    // Posted inside alice's discussion, so that the second case quotes a message of the thread its
    // composer is opened on.
    const qint64 bobsComment = post(*bob, design, QStringLiteral("Comment from bob"), top);
    struct Case
    {
        const char *name;
        qint64 parent;
        qint64 quoted;
        qint64 expectedParent;
    };
    const Case cases[] = {{"main thread", -1, bobsMessage, 0}, {"discussion", top, bobsComment, top}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TextMessageEditorViewImpl *composer = makeComposer(*alice, design, c.parent);
        composer->quoteTextMessage(c.quoted);
        // isVisibleTo tells whether the widget would be seen if the composer were shown, so no
        // window has to be on the screen.
        EXPECT_TRUE(composer->quoteWidget()->isVisibleTo(composer));
        // Replying again to the same message keeps the quote as it is.
        const QWidget *quoteView = composer->quoteWidget()->quoteView();
        composer->quoteTextMessage(c.quoted);
        // The same pointer means that the second call didn't build a new view for the quote.
        EXPECT_EQ(composer->quoteWidget()->quoteView(), quoteView);
        EXPECT_EQ(composer->sendButton()->toolTip(), QStringLiteral("Reply"));
        const QString text = QStringLiteral("Answer in %1").arg(QLatin1String(c.name));
        type(composer, text);
        press(composer, Qt::Key_Return);
        const TextMessage received = waitForLast(*bob, design, text, c.parent);
        ASSERT_FALSE(received.isNull());
        EXPECT_EQ(received.properties().repliedToTextMessageId(), c.quoted);
        EXPECT_EQ(received.parentTextMessageId(), c.expectedParent);
        // Bob can have the message before alice's composer has dealt with the server's answer, so
        // the end of the quote is waited for.
        ASSERT_TRUE(testkit::waitUntil([&] { return !composer->quoteWidget()->hasQuote(); }));
        EXPECT_EQ(composer->sendButton()->toolTip(), QStringLiteral("Send"));
        delete composer;
    }
}

TEST_F(ComposerSendingTest, ReplyToAnotherRoomsMessageOrAnUnknownOneIsIgnored)
{
    // This message exists, but in another room than the composer's. The second id tried below
    // stands for a message nobody has.
    const qint64 inGeneral = post(*bob, general, QStringLiteral("Elsewhere"));
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    type(composer, QStringLiteral("kept"));
    composer->quoteTextMessage(inGeneral);
    composer->quoteTextMessage(987654321);
    EXPECT_FALSE(composer->quoteWidget()->hasQuote());
    // An ignored reply must not disturb the text that was already being written.
    EXPECT_EQ(composer->editor()->text(), QStringLiteral("kept"));
    EXPECT_EQ(composer->sendButton()->toolTip(), QStringLiteral("Send"));
}

TEST_F(ComposerSendingTest, QuotedMessageDeletedOnTheServerDropsTheReply)
{
    const qint64 bobsMessage = post(*bob, design, QStringLiteral("Soon deleted"));
    TextMessageEditorViewImpl *composer = makeComposer(*alice, design);
    composer->quoteTextMessage(bobsMessage);
    ASSERT_TRUE(composer->quoteWidget()->hasQuote());
    using namespace client_server_protocol;
    // The deletion comes from bob's connection, so alice's composer can learn of it only through
    // the server, and the quote goes some time later.
    bob->network()->sendSystemTriggeredRequest(DeleteTextMessageRequest(Request::nextRequestId(), bobsMessage));
    ASSERT_TRUE(testkit::waitUntil([&] { return !composer->quoteWidget()->hasQuote(); }));
    EXPECT_FALSE(composer->quoteWidget()->isVisibleTo(composer));
    EXPECT_EQ(composer->sendButton()->toolTip(), QStringLiteral("Send"));
}

} // namespace

} // namespace composer_test
