/*
 * Drives the action sets through two client profiles and a server, and mostly checks the outcome
 * at the far end: what alice's client stores after bob triggers something. A test posts messages
 * with post(), builds a set with actionsOf(), triggers an action and steers any box or preview
 * through the driver. Results that travel through the server are awaited with eventually(), while
 * checks that nothing happened first let events run for a while. The clipboard and WAYLAND_DISPLAY
 * are shared by the whole process, so SetUp() puts both into a known state.
 */
#include "testkit/AttachmentUploads.h"
#include "testkit/LogCapture.h"
#include "testkit/ViewProfilesFixture.h"

#include "TextMessageActions.h"
#include "impl/AttachmentsPreviewWidget.h"

#include "AttachmentEngine.h"
#include "AttachmentPreviewListWidget.h"
#include "EntityAccents.h"
#include "InteractiveAction.h"
#include "InteractiveConfirmationBox.h"
#include "Network.h"
#include "ShowRoomWidgetSpec.h"
#include "TextMessageEngine.h"
#include "application_config/Profile.h"
#include "config_sections/FoldersConfig.h"
#include "core/NetworkMessageType.h"
#include "core/Request.h"
#include "text_message/create/CreateTextMessageRequest.h"
#include "widgets/button/MAction.h"
#include "widgets/button/MButton.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

namespace {

namespace csp = client_server_protocol;
using text_message_actions_impl::AttachmentsPreviewWidget;

// The name under which the tests ask the driver for the preview's tool window. It spells out the
// class, the method and the start of its parameter, so check it when one of those is renamed.
const QString PreviewName = QStringLiteral(
    "static void text_message_actions_impl::AttachmentsPreviewWidget::popup(const text_message_actions_impl");

// The preview inside the tool window (the class has no meta-object of its own).
AttachmentsPreviewWidget *previewIn(ToolWidget *toolWidget)
{
    if (auto *preview = dynamic_cast<AttachmentsPreviewWidget *>(toolWidget->dialogWidget()))
        return preview;
    // The dialog widget may only wrap the preview, so its descendants are tried next. They are
    // listed as plain widgets and sorted out by dynamic_cast, because findChildren() goes by
    // meta-object and could not tell this class from its base.
    for (QWidget *child : toolWidget->findChildren<QWidget *>()) {
        if (auto *preview = dynamic_cast<AttachmentsPreviewWidget *>(child))
            return preview;
    }
    return nullptr;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failed write returns -1, which equals no size. The file is closed when the function
    // returns, so later readers find the full content.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Messages of Design, where alice moderates and bob is a plain member; admin
// administers the server but is not in Design.
class TextMessageActionsTest : public testkit::ViewProfilesFixture
{
protected:
    void SetUp() override
    {
        ViewProfilesFixture::SetUp();
        // The snip action is hidden while this variable is set, so a developer's Wayland session
        // would otherwise change the expected menus.
        qunsetenv("WAYLAND_DISPLAY");
        ASSERT_TRUE(folder.isValid());
        alice = profile(QStringLiteral("alice"));
        bob = profile(QStringLiteral("bob"));
        design = roomId(QStringLiteral("alice"), QStringLiteral("Design"));
        // Something the clipboard action can attach, so that it shows where permitted.
        QGuiApplication::clipboard()->setText(QStringLiteral("notes"));
    }

    // A message posted by the author and stored by both profiles; its id or -1.
    qint64 post(testkit::ViewClientProfile *author, const QString &text,
                TextMessageType type = TextMessageType::Regular, qint64 parentId = 0)
    {
        // Sent straight through the network, without the composer. The id is not taken from an
        // answer but found afterwards by the text.
        author->network()->sendSystemTriggeredRequest(csp::CreateTextMessageRequest(
            csp::Request::nextRequestId(), design, parentId, type, TextMarkupType::TextPlain, text, QByteArray()));
        qint64 id = -1;
        const bool stored = eventually([&] {
            // Rows are matched by text, so each message in a test needs a text of its own, free of
            // single quotes because it is pasted into the statement.
            const auto rows = server->querySql(
                QStringLiteral("SELECT max(id) FROM text_message WHERE text = '%1'").arg(text));
            // max() over no rows still gives one row, holding NULL, so both an empty result and a
            // null cell mean that the message is not there yet.
            id = rows.isEmpty() || rows[0][0].isNull() ? -1 : rows[0][0].toLongLong();
            // Both clients must have the message before a test goes on: a set looks it up in its
            // own client's store and would consist of placeholders if it had not arrived.
            return id > 0 && isStored(alice, id) && isStored(bob, id);
        });
        return stored ? id : -1;
    }

    static bool isStored(testkit::ViewClientProfile *client, qint64 id)
    {
        return !client->engine()->textMessageEngine()->findTextMessageByTextMessageId(id).isNull();
    }

    TextMessageActions *actionsOf(testkit::ViewClientProfile *client, qint64 id)
    {
        // Each set gets a parent of its own that is kept with the fixture, so an earlier set stays
        // alive beside a newer one for the same message.
        parents.push_back(std::make_unique<QObject>());
        TextMessageActions *set = TextMessageActions::createImpl(id, client->viewContext(), parents.back().get());
        // Lets events queued during construction run before a test reads visibility or texts.
        testkit::processEventsFor(1);
        return set;
    }

    // The texts of the offered actions: the menu's nine, then open discussion and copy link.
    static QStringList offered(TextMessageActions *set)
    {
        QStringList texts;
        QList<QAction *> all = set->allTextMessageActions();
        all << set->openDiscussionAction() << set->copyTextMessageLinkAction();
        for (QAction *action : all) {
            // A hidden action counts as not offered. The order of the list is kept, so comparing
            // the result checks the order of the menu too.
            if (action->isVisible())
                texts.append(action->text());
        }
        return texts;
    }

    // Deleted with its content when the fixture goes.
    QTemporaryDir folder;
    testkit::ViewClientProfile *alice = nullptr;
    testkit::ViewClientProfile *bob = nullptr;
    qint64 design = 0;
    // Parents of the sets made by actionsOf(); deleting one deletes its set.
    std::vector<std::unique_ptr<QObject>> parents;
};

// Compares the offered texts for five pairings of viewer and message. The message's current type
// is missing from the conversions, another member's message leaves only reply, discussion and
// link, and alice as moderator gets the same list for bob's message as bob does.
TEST_F(TextMessageActionsTest, TheMenuFollowsOwnershipThreadTypeAndRole)
{
    const qint64 bobsMessage = post(bob, QStringLiteral("bob regular"));
    const qint64 alicesMessage = post(alice, QStringLiteral("alice regular"));
    const qint64 bobsIssue = post(bob, QStringLiteral("bob issue"), TextMessageType::Issue);
    // The parent id makes this a comment in the discussion of alice's message.
    const qint64 bobsComment = post(bob, QStringLiteral("bob comment"), TextMessageType::Regular, alicesMessage);
    ASSERT_GT(bobsMessage, 0);
    ASSERT_GT(alicesMessage, 0);
    ASSERT_GT(bobsIssue, 0);
    ASSERT_GT(bobsComment, 0);

    const QString reply = QStringLiteral("Reply");
    const QString toRegular = QStringLiteral("Turn into Regular Message");
    const QString toIssue = QStringLiteral("Turn into Issue");
    const QString toMeeting = QStringLiteral("Turn into Meeting Agenda");
    const QString edit = QStringLiteral("Edit Text Message");
    const QString attach = QStringLiteral("Attach File");
    const QString clipboard = QStringLiteral("Attach Text from Clipboard as File");
    const QString snip = QStringLiteral("Attach a Snip");
    const QString discussion = QStringLiteral("Discussion");
    const QString link = QStringLiteral("Copy Message Link");

    struct Case
    {
        const char *what;
        testkit::ViewClientProfile *viewer;
        qint64 messageId;
        QStringList expected;
    };
    // A regular message of one's own gives ten texts. The comment gives eight: it cannot become a
    // meeting agenda and has no discussion of its own to open.
    const Case cases[] = {
        {"own regular message", bob, bobsMessage,
         {reply, toIssue, toMeeting, edit, attach, clipboard, snip, QStringLiteral("Delete Regular Message"),
          discussion, link}},
        {"another member's message", bob, alicesMessage, {reply, discussion, link}},
        {"a member's message seen by the moderator", alice, bobsMessage,
         {reply, toIssue, toMeeting, edit, attach, clipboard, snip, QStringLiteral("Delete Regular Message"),
          discussion, link}},
        {"own issue", bob, bobsIssue,
         {reply, toRegular, toMeeting, edit, attach, clipboard, snip, QStringLiteral("Delete Issue"), discussion,
          link}},
        {"own comment in a discussion", bob, bobsComment,
         {reply, toIssue, edit, attach, clipboard, snip, QStringLiteral("Delete Regular Message"), link}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TextMessageActions *set = actionsOf(c.viewer, c.messageId);
        // Joined into one string, a mismatch prints as a single line, and a wrong order fails just
        // as a missing text does.
        EXPECT_EQ(offered(set).join(u'|').toStdString(), c.expected.join(u'|').toStdString());
        // A hidden action must not stay enabled, or a shortcut could still reach it, and a shown
        // one must not be greyed out.
        for (QAction *action : set->allTextMessageActions())
            EXPECT_EQ(action->isEnabled(), action->isVisible()) << action->text().toStdString();
    }

    // Under Wayland no snip is offered.
    qputenv("WAYLAND_DISPLAY", "wayland-0");
    // The set is built with the variable already in place. EXPECT rather than ASSERT lets the test
    // go on to unset it, so that later tests do not inherit it.
    EXPECT_FALSE(actionsOf(bob, bobsMessage)->attachScreenAreaActionAction()->isVisible());
    qunsetenv("WAYLAND_DISPLAY");
}

// An id that the client does not store takes the early return of the constructor, and each
// accessor must still give something usable.
TEST_F(TextMessageActionsTest, AnUnknownMessageGivesInertPlaceholders)
{
    // Capturing starts before the set is built, because the constructor itself writes the log
    // line.
    testkit::LogCapture log;
    TextMessageActions *set = actionsOf(bob, 999999);
    const QList<QAction *> accessors = {
        set->replyToTextMessageAction(),       set->openDiscussionAction(),
        set->changeTextMessageTypeToRegularAction(), set->changeTextMessageTypeToIssueAction(),
        set->changeTextMessageTypeToMeetingAction(), set->editTextMessageTextAction(),
        set->attachFileAction(),               set->attachFilesFromClipboardAction(),
        set->attachScreenAreaActionAction(),   set->deleteTextMessageAction(),
        set->copyTextMessageLinkAction()};
    // A QSet drops duplicates, so 11 proves that no two accessors share an action; several null
    // pointers would also shrink the count.
    EXPECT_EQ(QSet<QAction *>(accessors.begin(), accessors.end()).size(), 11);
    for (QAction *action : accessors) {
        EXPECT_TRUE(action->text().isEmpty());
        // A plain QAction fails this cast, which tells a placeholder from a working action whose
        // text merely went missing.
        EXPECT_EQ(qobject_cast<InteractiveAction *>(action), nullptr);
    }
    EXPECT_EQ(set->allTextMessageActions().size(), 9);
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Invalid TextMessageActionContext")));
}

// Each effect is read from a signal of the view context or from the clipboard, so the test needs
// no room view.
TEST_F(TextMessageActionsTest, ReplyEditDiscussionAndLinkReachTheViews)
{
    const qint64 message = post(bob, QStringLiteral("navigate"));
    ASSERT_GT(message, 0);
    ViewContext *context = bob->viewContext();
    // A spy records only what is emitted after it was made, so both have to stand before the first
    // trigger.
    QSignalSpy replies(context, &ViewContext::replyToTextMessageRequested);
    QSignalSpy shows(context, &ViewContext::showRoomWidgetRequested);
    TextMessageActions *set = actionsOf(bob, message);

    set->replyToTextMessageAction()->trigger();
    ASSERT_EQ(replies.size(), 1);
    EXPECT_EQ(replies.first().first().toLongLong(), message);

    set->editTextMessageTextAction()->trigger();
    ASSERT_EQ(shows.size(), 1);
    // Editing and opening a discussion arrive as the same signal and differ in the fields of the
    // spec. Taking the entry out empties the spy, so the next size of 1 counts the discussion
    // alone.
    const auto editSpec = shows.takeFirst().first().value<ShowRoomWidgetSpec>();
    EXPECT_TRUE(editSpec.m_isTextMessageEditRequired);

    set->openDiscussionAction()->trigger();
    ASSERT_EQ(shows.size(), 1);
    const auto discussionSpec = shows.takeFirst().first().value<ShowRoomWidgetSpec>();
    EXPECT_TRUE(discussionSpec.m_isOpenDiscussionIfPossibleRequired);
    EXPECT_EQ(discussionSpec.m_positionToOpenDiscussionAt, OpenDiscussionPosition::Bottom);

    set->copyTextMessageLinkAction()->trigger();
    // The clipboard held the text from SetUp() until now, so a link action that did nothing would
    // fail here.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ombrix:///message/%1").arg(message));
}

// Turning a regular message into an issue is sent at once, while turning that issue into a meeting
// agenda first asks, as the issue's own information is lost.
TEST_F(TextMessageActionsTest, TypeChangesGoAtOnceFromRegularAndAfterAConfirmationOtherwise)
{
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("bob"));
    const qint64 message = post(bob, QStringLiteral("becomes an issue"));
    ASSERT_GT(message, 0);
    // Reads alice's store anew on each call, so a change triggered by bob counts only once it has
    // come through the server.
    const auto typeSeenByAlice = [&] {
        return alice->engine()->textMessageEngine()->findTextMessageByTextMessageId(message).textMessageType();
    };
    TextMessageActions *regular = actionsOf(bob, message);
    EXPECT_FALSE(regular->changeTextMessageTypeToRegularAction()->isVisible());
    regular->changeTextMessageTypeToIssueAction()->trigger();
    EXPECT_TRUE(driver.confirmationBoxes().isEmpty());
    // Bob's own copy too: the next change starts from the issue.
    const auto typeSeenByBob = [&] {
        return bob->engine()->textMessageEngine()->findTextMessageByTextMessageId(message).textMessageType();
    };
    ASSERT_TRUE(eventually([&] {
        return typeSeenByAlice() == TextMessageType::Issue && typeSeenByBob() == TextMessageType::Issue;
    }));

    // A new set is needed: the first one still holds its copy of the message as a regular one and
    // would not ask.
    TextMessageActions *issue = actionsOf(bob, message);
    issue->changeTextMessageTypeToMeetingAction()->trigger();
    InteractiveConfirmationBox *box = driver.waitForConfirmationBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(testkit::ViewActionDriver::titleOf(box), QStringLiteral("Convert to Meeting Agenda Confirmation"));
    // simplified() folds line breaks and repeated spaces, so the layout of the text in the box
    // does not matter.
    EXPECT_EQ(testkit::ViewActionDriver::plainTextOf(box).simplified(),
              QStringLiteral("If you convert this Issue to Meeting Agenda, the Issue-specific information will be "
                             "lost. Are you sure?"));
    EXPECT_TRUE(MAction::isDestructive(box->yesAction()));
    // The message is accented while its box is open.
    EXPECT_TRUE(EntityAccents::instance(bob->viewContext())->isEntityAccented(EntityType::TextMessage, message));
    // Gives a request sent too early the time to reach alice; checked at once, the type would
    // still be Issue either way.
    testkit::processEventsFor(300);
    EXPECT_EQ(typeSeenByAlice(), TextMessageType::Issue);
    ASSERT_TRUE(testkit::ViewActionDriver::confirm(box));
    EXPECT_TRUE(eventually([&] { return typeSeenByAlice() == TextMessageType::Meeting; }));
}

// Goes through a plain message, one with a file and one heading a discussion. Yes is open at once
// for the plain one, but starts disabled in the box about files and in the box about the
// discussion.
TEST_F(TextMessageActionsTest, DeletionAsksOnceOrTwiceAndNeedsTheTickWhereFilesGo)
{
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("bob"));
    const auto isGoneForAlice = [&](qint64 id) { return !isStored(alice, id); };

    // No files, no discussion: one box without a tick.
    const qint64 plain = post(bob, QStringLiteral("plain"));
    ASSERT_GT(plain, 0);
    actionsOf(bob, plain)->deleteTextMessageAction()->trigger();
    InteractiveConfirmationBox *box = driver.waitForConfirmationBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(testkit::ViewActionDriver::titleOf(box), QStringLiteral("Delete Regular Message Confirmation"));
    EXPECT_EQ(testkit::ViewActionDriver::plainTextOf(box).simplified(),
              QStringLiteral("The Regular Message will be permanently deleted for all users. Are you sure?"));
    testkit::processEventsFor(1);
    EXPECT_TRUE(box->yesAction()->isEnabled());
    ASSERT_TRUE(testkit::ViewActionDriver::confirm(box));
    EXPECT_TRUE(eventually([&] { return isGoneForAlice(plain); }));

    // With a file: the sentence about files and the tick.
    const qint64 withFile = post(bob, QStringLiteral("with a file"));
    ASSERT_GT(withFile, 0);
    const QString path = folder.filePath(QStringLiteral("f.txt"));
    ASSERT_TRUE(writeFile(path, "file"));
    // The upload must be done before the set is built, because the context copies the attachments
    // in its constructor; an older set would know of no file.
    ASSERT_EQ(testkit::uploadAttachments(*bob, withFile, {path}, *alice).size(), 1);
    actionsOf(bob, withFile)->deleteTextMessageAction()->trigger();
    box = driver.waitForConfirmationBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(testkit::ViewActionDriver::plainTextOf(box).contains(
        QStringLiteral("All attached files will also be permanently deleted for all users.")));
    testkit::processEventsFor(1);
    // Yes starts disabled, yet confirm() succeeds on the next line, so the driver deals with the
    // tick itself.
    EXPECT_FALSE(box->yesAction()->isEnabled());
    ASSERT_TRUE(testkit::ViewActionDriver::confirm(box));
    EXPECT_TRUE(eventually([&] { return isGoneForAlice(withFile); }));

    // With a discussion: the first box sends nothing, the second asks again.
    const qint64 head = post(bob, QStringLiteral("head"));
    ASSERT_GT(head, 0);
    // A single comment by someone else is enough for the second box to appear.
    ASSERT_GT(post(alice, QStringLiteral("a comment"), TextMessageType::Regular, head), 0);
    // Counts the requests that reached the server, which shows directly whether a box has sent
    // one.
    const auto deletions = [&] {
        return server->receivedMessageCount(csp::NetworkMessageType::DeleteTextMessageRequest);
    };
    // Cancelling comes first because it leaves the message in place; the other way round, the
    // second pass would have nothing to delete.
    for (const bool confirmSecond : {false, true}) {
        SCOPED_TRACE(confirmSecond ? "second box confirmed" : "second box cancelled");
        // Taken anew in each pass, so the checks compare differences: unchanged after the first
        // box, one more after the second is confirmed.
        const int before = deletions();
        actionsOf(bob, head)->deleteTextMessageAction()->trigger();
        box = driver.waitForConfirmationBox();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(testkit::ViewActionDriver::confirm(box));
        // The first box may still be listed while it closes, so the wait goes by the title of the
        // last box and not by the number of boxes.
        ASSERT_TRUE(eventually([&] {
            const auto boxes = driver.confirmationBoxes();
            return !boxes.isEmpty()
                && testkit::ViewActionDriver::titleOf(boxes.last()) == QStringLiteral("Delete Discussion Confirmation");
        }));
        InteractiveConfirmationBox *second = driver.confirmationBoxes().last();
        testkit::processEventsFor(1);
        EXPECT_FALSE(second->yesAction()->isEnabled());
        EXPECT_EQ(deletions(), before);
        if (!confirmSecond) {
            // Closing may delete the box. The guarded pointer then turns null, where a raw one
            // would dangle in the check below.
            QPointer<InteractiveConfirmationBox> guard(second);
            second->close();
            EXPECT_TRUE(eventually([&] { return guard.isNull() || !guard->isVisible(); }));
            testkit::processEventsFor(300);
            EXPECT_EQ(deletions(), before);
            EXPECT_FALSE(isGoneForAlice(head));
            continue;
        }
        ASSERT_TRUE(testkit::ViewActionDriver::confirm(second));
        EXPECT_TRUE(eventually([&] { return isGoneForAlice(head); }));
        // Two boxes were confirmed, but only one request may go out.
        EXPECT_EQ(deletions(), before + 1);
    }
}

// The file dialog is modal and may hold up trigger(), so a timer started beforehand answers it
// from within the event loop.
TEST_F(TextMessageActionsTest, AttachFileUploadsTheChosenFileAndRemembersItsFolder)
{
    const qint64 message = post(bob, QStringLiteral("attach here"));
    ASSERT_GT(message, 0);
    const QString path = folder.filePath(QStringLiteral("chosen.txt"));
    ASSERT_TRUE(writeFile(path, "chosen content"));
    QTimer poll;
    bool answered = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Gives null while no modal dialog is up; the timer then simply tries again 20 ms later.
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before the dialog is touched, so that a further tick cannot answer it twice.
        poll.stop();
        answered = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Attach file"));
        // The folder first, then the bare name into the name box: a full path would race
        // the loading of the folder.
        dialog->setDirectory(QFileInfo(path).absolutePath());
        dialog->selectFile(QFileInfo(path).fileName());
        if (auto *nameEdit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            nameEdit->setText(QFileInfo(path).fileName());
        // QFileDialog makes accept() protected while QDialog has it public, hence the cast. The
        // call is virtual and still runs the file dialog's own version.
        static_cast<QDialog *>(dialog)->accept();
    });
    poll.start(20);
    actionsOf(bob, message)->attachFileAction()->trigger();
    ASSERT_TRUE(eventually([&] { return answered; }));
    // The state is checked along with the name, so an attachment that alice knows of but cannot
    // download yet does not count.
    EXPECT_TRUE(eventually([&] {
        for (const Attachment &a : alice->engine()->attachmentEngine()->attachmentsByTextMessageId(message)) {
            if (a.fileName() == QStringLiteral("chosen.txt")
                && a.attachmentState() == AttachmentState::ReadyForDownloadFromServerToClient)
                return true;
        }
        return false;
    }));
    // path() is the folder without the file name, so the next dialog can start where this file was
    // found.
    EXPECT_EQ(FoldersConfig::getFrom(bob->viewContext()->profile()).m_fileShareDirPath, QFileInfo(path).path());
}

// First one action is watched while the clipboard changes under it, then the preview is opened for
// one message and attaching is tried again for another.
TEST_F(TextMessageActionsTest, TheClipboardActionFollowsTheClipboardAndItsPreviewIsOnePerProfile)
{
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("bob"));
    const qint64 message = post(bob, QStringLiteral("clipboard target"));
    const qint64 other = post(bob, QStringLiteral("another target"));
    ASSERT_GT(message, 0);
    ASSERT_GT(other, 0);
    // This one action serves all the cases, since it has to follow the clipboard while it lives
    // and not just read it when built.
    QAction *action = actionsOf(bob, message)->attachFilesFromClipboardAction();
    QClipboard *clipboard = QGuiApplication::clipboard();

    struct Case
    {
        const char *what;
        std::function<void()> fill;
        QString text; // empty: hidden
    };
    const QString existing = folder.filePath(QStringLiteral("local.txt"));
    ASSERT_TRUE(writeFile(existing, "local"));
    const Case cases[] = {
        {"plain text", [&] { clipboard->setText(QStringLiteral("some text")); },
         QStringLiteral("Attach Text from Clipboard as File")},
        {"empty text", [&] { clipboard->setText(QString()); }, QString()},
        {"URLs of no local file",
         [&] {
             auto *data = new QMimeData();
             // One remote address and one local path with no file behind it: neither can be
             // attached, so the action hides although the clipboard is not empty.
             data->setUrls({QUrl(QStringLiteral("https://example.org/a.txt")),
                            QUrl::fromLocalFile(folder.filePath(QStringLiteral("missing.txt")))});
             // The clipboard takes ownership of the data, so it is not deleted here.
             clipboard->setMimeData(data);
         },
         QString()},
        {"a local file",
         [&] {
             auto *data = new QMimeData();
             data->setUrls({QUrl::fromLocalFile(existing)});
             clipboard->setMimeData(data);
         },
         QStringLiteral("Attach Files from Clipboard")},
        {"an image",
         [&] {
             // This case has to stay last, because its image is what the trigger after the loop
             // attaches.
             QImage image(20, 10, QImage::Format_RGB32);
             image.fill(Qt::magenta);
             clipboard->setImage(image);
         },
         QStringLiteral("Attach Image from Clipboard")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.fill();
        // Lets the news of the clipboard change reach the action before its state is read.
        testkit::processEventsFor(1);
        EXPECT_EQ(action->isVisible(), !c.text.isEmpty());
        if (!c.text.isEmpty())
            EXPECT_EQ(action->text(), c.text);
    }

    // The image opens the preview; a second attach, even for another message, only raises it.
    action->trigger();
    ToolWidget *toolWidget = driver.toolWidget(PreviewName);
    ASSERT_NE(toolWidget, nullptr);
    auto *preview = previewIn(toolWidget);
    ASSERT_NE(preview, nullptr);
    // The pasted picture is written to its file off the GUI thread; Send waits for it.
    EXPECT_FALSE(preview->sendButton()->isEnabled());
    ASSERT_TRUE(eventually([&] { return preview->previewList()->attachmentFiles().size() == 1; }));
    EXPECT_TRUE(preview->sendButton()->isEnabled());
    // A different content makes a wrongly added second file show: had the repeated attach taken it
    // in, the preview would hold the picture and a text.
    clipboard->setText(QStringLiteral("second"));
    testkit::processEventsFor(1);
    actionsOf(bob, other)->attachFilesFromClipboardAction()->trigger();
    EXPECT_EQ(driver.toolWidget(PreviewName), toolWidget);
    testkit::processEventsFor(300);
    // Both counts are needed: a second file still being written would be pending, and a finished
    // one would raise the list from 1 to 2.
    EXPECT_EQ(preview->previewList()->pendingFileCount(), 0);
    EXPECT_EQ(preview->previewList()->attachmentFiles().size(), 1);

    preview->sendButton()->click();
    EXPECT_TRUE(eventually([&] {
        const AttachmentSet stored = alice->engine()->attachmentEngine()->attachmentsByTextMessageId(message);
        return stored.size() == 1
            && (*stored.begin()).attachmentState() == AttachmentState::ReadyForDownloadFromServerToClient;
    }));
    // The picture went to the message for which the preview was opened, not to the one whose
    // action was triggered last.
    EXPECT_TRUE(alice->engine()->attachmentEngine()->attachmentsByTextMessageId(other).isEmpty());
}

// Uses the same action twice: the first preview is emptied and must close, the second is sent. The
// second pass also shows that a closed preview does not stand in the way of a new one.
TEST_F(TextMessageActionsTest, ATextFromTheClipboardIsSentAsAFileAndAnEmptiedPreviewCloses)
{
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("bob"));
    const qint64 message = post(bob, QStringLiteral("text target"));
    ASSERT_GT(message, 0);
    QGuiApplication::clipboard()->setText(QStringLiteral("minutes of the meeting"));
    QAction *action = actionsOf(bob, message)->attachFilesFromClipboardAction();
    action->trigger();
    ToolWidget *toolWidget = driver.toolWidget(PreviewName);
    ASSERT_NE(toolWidget, nullptr);
    auto *preview = previewIn(toolWidget);
    ASSERT_NE(preview, nullptr);
    // The file is prepared in the background, so clearing before it has arrived would test an
    // empty list.
    ASSERT_TRUE(eventually([&] { return preview->previewList()->attachmentFiles().size() == 1; }));
    QPointer<QWidget> guard(preview);
    preview->previewList()->clear();
    // Emitted by hand, so the test does not depend on clear() announcing the change itself.
    emit preview->previewList()->changed();
    // The guard turns null only when the widget is really deleted; a preview that was merely
    // hidden would not pass.
    EXPECT_TRUE(eventually([&] { return guard.isNull() && driver.toolWidget(PreviewName) == nullptr; }));

    action->trigger();
    toolWidget = driver.toolWidget(PreviewName);
    ASSERT_NE(toolWidget, nullptr);
    preview = previewIn(toolWidget);
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(eventually([&] { return preview->sendButton()->isEnabled(); }));
    preview->sendButton()->click();
    Attachment sent;
    ASSERT_TRUE(eventually([&] {
        const AttachmentSet stored = alice->engine()->attachmentEngine()->attachmentsByTextMessageId(message);
        if (stored.size() != 1)
            return false;
        // Copied out of the lambda, because the set it comes from is gone when the wait ends.
        sent = *stored.begin();
        return sent.attachmentState() == AttachmentState::ReadyForDownloadFromServerToClient;
    }));
    // The text has 22 ASCII characters and must give 22 bytes, so an added line break or byte
    // order mark would fail here.
    EXPECT_EQ(sent.fileSize(), QByteArray("minutes of the meeting").size());
}

} // namespace
