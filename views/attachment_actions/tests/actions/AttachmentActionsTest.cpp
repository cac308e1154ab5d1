/*
 * Drives the attachment actions, their dialogs and the move banner through two client profiles,
 * and checks the outcome on the other client, in the server's database or in its count of received
 * messages. SetUp() gives each test one uploaded file on alice's message, and actionsOf() builds
 * the set of actions as one of the users would see it. Results that cross the network or the event
 * loop are awaited with eventually(), while processEventsFor() lets pending events run or gives an
 * unwanted request time to show up.
 */
#include "testkit/AttachmentUploads.h"
#include "testkit/LogCapture.h"
#include "testkit/ViewProfilesFixture.h"

#include "AttachmentActions.h"
#include "impl/AttachmentInfoDialog.h"
#include "impl/AttachmentInfoWidget.h"
#include "impl/MoveAttachmentBannerWidget.h"
#include "impl/RenameAttachmentDialog.h"
#include "impl/SaveAttachmentFileAsDialog.h"

#include "AttachmentDownloadTaskEngine.h"
#include "AttachmentEngine.h"
#include "AttachmentUploadTaskEngine.h"
#include "EntityAccents.h"
#include "InteractiveAction.h"
#include "InteractiveConfirmationBox.h"
#include "TextMessageEngine.h"
#include "application_config/Profile.h"
#include "config_sections/FoldersConfig.h"
#include "core/NetworkMessageType.h"
#include "misc/DataSizeFormatter.h"
#include "widgets/button/MAction.h"
#include "widgets/button/MButton.h"
#include "widgets/text_field/MTextField.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

using attachment_actions_impl::AttachmentInfoDialog;
using attachment_actions_impl::RenameAttachmentDialog;
using attachment_actions_impl::SaveAttachmentFileAsDialog;

// These prefixes are what ToolWidget keys hold as the class name: popup() cuts its own name from
// Q_FUNC_INFO, so the "static void" of the signature stays in front. Changing the return type or
// the namespace of popup() means changing these strings too.
const QString RenameDialogName = QStringLiteral("static void attachment_actions_impl::RenameAttachmentDialog");
const QString InfoDialogName = QStringLiteral("static void attachment_actions_impl::AttachmentInfoDialog");

// Encodes a small image in memory. Its size of 8 by 6 is what the clipboard test later recognises
// it by.
QByteArray pngBytes()
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Returns false both when the file can't be opened and when fewer bytes than asked were written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// alice's message in Design with one uploaded file, seen by bob. alice moderates Design
// and owns the message; bob is a plain member.
class AttachmentActionsTest : public testkit::ViewProfilesFixture
{
protected:
    // The message has to exist before the upload, which attaches the file to its id. A fatal
    // failure here keeps the test body from running, so tests can rely on attachmentId being set.
    void SetUp() override
    {
        ViewProfilesFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        alice = profile(QStringLiteral("alice"));
        bob = profile(QStringLiteral("bob"));
        design = roomId(QStringLiteral("alice"), QStringLiteral("Design"));
        messageId = testkit::postTextMessage(*alice, design, QStringLiteral("files"), *bob);
        ASSERT_GT(messageId, 0);
        uploaded = folder.filePath(QStringLiteral("plan.pdf"));
        ASSERT_TRUE(writeFile(uploaded, QByteArray("%PDF-1.4 plan of the week")));
        const QList<Attachment> attachments = testkit::uploadAttachments(*alice, messageId, {uploaded}, *bob);
        ASSERT_EQ(attachments.size(), 1);
        attachmentId = attachments.first().attachmentId();
    }

    // The set for one attachment under a parent the test owns.
    AttachmentActions *actionsOf(testkit::ViewClientProfile *client, qint64 id)
    {
        // Each set gets a parent of its own that lives until the fixture is destroyed, so a test
        // can hold several sets at once and use their pointers to its end.
        parents.push_back(std::make_unique<QObject>());
        AttachmentActions *set = AttachmentActions::createImpl(id, client->viewContext(), parents.back().get());
        testkit::processEventsFor(1);
        return set;
    }

    // The texts of the visible actions in menu order.
    static QStringList offered(AttachmentActions *set)
    {
        QStringList texts;
        for (QAction *action : set->allAttachmentActions()) {
            // Checks along the way that a hidden action is also disabled, so the returned list
            // stands for what can be triggered as well as for what is shown.
            EXPECT_EQ(action->isVisible(), action->isEnabled()) << action->text().toStdString();
            if (action->isVisible())
                texts.append(action->text());
        }
        return texts;
    }

    QTemporaryDir folder;
    testkit::ViewClientProfile *alice = nullptr;
    testkit::ViewClientProfile *bob = nullptr;
    qint64 design = 0;
    qint64 messageId = 0;
    qint64 attachmentId = 0;
    QString uploaded;
    // Declared last, so the action sets are destroyed first, before the folder and before the base
    // fixture that hands out the profiles they work on.
    std::vector<std::unique_ptr<QObject>> parents;
};

// Each row puts the client into one combination of user, download task and file on disk, builds a
// fresh set and compares the visible texts, order included.
TEST_F(AttachmentActionsTest, TheMenuOffersWhatAppliesToTheAttachmentsStateAndTheUser)
{
    const QString png = folder.filePath(QStringLiteral("copy.png"));
    const QString text = folder.filePath(QStringLiteral("copy.txt"));
    // This path is never written, which makes the last row a completed download whose file no
    // longer exists.
    const QString gone = folder.filePath(QStringLiteral("gone.png"));
    ASSERT_TRUE(writeFile(png, pngBytes()));
    ASSERT_TRUE(writeFile(text, "just text"));
    const QString saveAs = QStringLiteral("Save File As...");
    const QString link = QStringLiteral("Copy Attachment Link");
    const QString info = QStringLiteral("Attachment Info");
    const QStringList ownerEdits = {QStringLiteral("Rename Attachment"), QStringLiteral("Move Attachment"),
                                    QStringLiteral("Delete Attachment")};

    struct Case
    {
        const char *what;
        QString user;
        QString taskFile; // empty: no download task
        AttachmentDownloadTaskState state;
        QStringList expected;
    };
    // The state counts only in rows with a task file; where the file is empty no task is created,
    // and Completed is just a filler. The picture and text rows differ only in the file, which
    // shows that the image action depends on it.
    const Case cases[] = {
        {"bob, nothing downloaded", "bob", {}, AttachmentDownloadTaskState::Completed, {saveAs, link, info}},
        {"alice, owner and moderator", "alice", {}, AttachmentDownloadTaskState::Completed,
         QStringList{saveAs, link, info} + ownerEdits},
        {"bob, download paused", "bob", png, AttachmentDownloadTaskState::Paused,
         {QStringLiteral("Resume Attachment Download"), QStringLiteral("Cancel Attachment Download"), link, info}},
        {"bob, a picture downloaded", "bob", png, AttachmentDownloadTaskState::Completed,
         {saveAs, QStringLiteral("Show In Folder"), QStringLiteral("Copy Image to Clipboard"), link, info}},
        {"bob, a text downloaded", "bob", text, AttachmentDownloadTaskState::Completed,
         {saveAs, QStringLiteral("Show In Folder"), link, info}},
        {"bob, the downloaded file removed", "bob", gone, AttachmentDownloadTaskState::Completed,
         {saveAs, link, info}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        testkit::ViewClientProfile *client = profile(c.user);
        AttachmentDownloadTaskEngine *tasks = client->engine()->attachmentDownloadTaskEngine();
        // Rows share one attachment, and most share bob's client. Without this, the paused task of
        // the third row would still be there when the fourth creates its completed one.
        tasks->deleteAttachmentDownloadTaskByAttachmentId(attachmentId);
        if (!c.taskFile.isEmpty())
            tasks->createAttachmentDownloadTask(AttachmentDownloadTask(attachmentId, c.taskFile, c.state));
        EXPECT_EQ(offered(actionsOf(client, attachmentId)), c.expected);
    }

    // An id the engine does not hold: only the link and the info remain.
    testkit::LogCapture log;
    // No download task and no stored attachment exist under this id, so neither the file actions
    // nor the owner's edits can apply.
    AttachmentActions *unknown = actionsOf(bob, attachmentId + 1000);
    EXPECT_EQ(offered(unknown), (QStringList{link, info}));
    // Actions that don't apply are hidden, not left out: the list holds 13 entries while only 2
    // are visible.
    EXPECT_EQ(unknown->allAttachmentActions().size(), 13);
}

// Follows one action set through a whole download, so unlike the table test it checks that
// existing actions react to changes of the task.
TEST_F(AttachmentActionsTest, PausingAndResumingADownloadSwapsTheActionsAndCancellingRemovesTheTask)
{
    AttachmentDownloadTaskEngine *tasks = bob->engine()->attachmentDownloadTaskEngine();
    const QString target = folder.filePath(QStringLiteral("download.pdf"));
    // Starts paused, so that the transfer begins only when the resume action is triggered.
    tasks->createAttachmentDownloadTask(AttachmentDownloadTask(attachmentId, target, AttachmentDownloadTaskState::Paused));
    AttachmentActions *set = actionsOf(bob, attachmentId);
    ASSERT_TRUE(set->resumeAttachmentDownloadAction()->isVisible());
    EXPECT_FALSE(set->pauseAttachmentDownloadAction()->isVisible());

    set->resumeAttachmentDownloadAction()->trigger();
    // The downloader takes over and ends with the file on disk.
    ASSERT_TRUE(eventually([&] {
        return tasks->findAttachmentDownloadTaskByAttachmentId(attachmentId).state()
            == AttachmentDownloadTaskState::Completed;
    }));
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("%PDF-1.4 plan of the week"));
    // The engine can report Completed before the actions have caught up, so the event loop runs
    // once more before their visibility is read.
    testkit::processEventsFor(1);
    EXPECT_FALSE(set->resumeAttachmentDownloadAction()->isVisible());
    EXPECT_FALSE(set->cancelAttachmentDownloadAction()->isVisible());
    EXPECT_TRUE(set->showAttachmentInFolderAction()->isVisible());

    // Puts the finished task back to paused, which makes cancelling available without having to
    // catch a transfer while it runs.
    tasks->updateAttachmentDownloadTask(AttachmentDownloadTask(attachmentId, target, AttachmentDownloadTaskState::Paused));
    testkit::processEventsFor(1);
    ASSERT_TRUE(set->cancelAttachmentDownloadAction()->isVisible());
    set->cancelAttachmentDownloadAction()->trigger();
    // The task is gone as soon as trigger() returns, while the visibility of the actions is read
    // only after events have run.
    EXPECT_TRUE(tasks->findAttachmentDownloadTaskByAttachmentId(attachmentId).isNull());
    testkit::processEventsFor(1);
    EXPECT_FALSE(set->cancelAttachmentDownloadAction()->isVisible());
    EXPECT_TRUE(set->saveAttachmentFileAsAction()->isVisible());
}

// Calls the same pause handler in two attachment states and uses the server's message count to
// tell whether it sent a state request.
TEST_F(AttachmentActionsTest, PausingAnUploadWhileHashingTellsTheServerAndDuringTheTransferDoesNot)
{
    AttachmentUploadTaskEngine *uploads = alice->engine()->attachmentUploadTaskEngine();
    AttachmentEngine *attachments = alice->engine()->attachmentEngine();
    // The finished upload's own task goes once alice's client sees the file ready.
    ASSERT_TRUE(eventually([&] { return uploads->findAttachmentUploadTaskByAttachmentId(attachmentId).isNull(); }));
    // A paused task keeps the uploader away; the states are the client's own view.
    uploads->createAttachmentUploadTask(AttachmentUploadTask(attachmentId, uploaded, AttachmentUploadTaskState::Paused));
    AttachmentActions *set = actionsOf(alice, attachmentId);
    EXPECT_FALSE(set->pauseAttachmentUploadAction()->isVisible());
    EXPECT_TRUE(set->resumeAttachmentUploadAction()->isVisible());

    const auto stateRequests = [&] {
        return server->receivedMessageCount(client_server_protocol::NetworkMessageType::UpdateAttachmentStateRequest);
    };
    // Triggered as from a menu opened while the upload was still active.
    auto *pause = static_cast<InteractiveAction *>(set->pauseAttachmentUploadAction());
    // Requests from the upload in SetUp() are already counted, so the checks below compare with
    // this starting value and not with zero.
    const int before = stateRequests();
    attachments->updateAttachmentState(attachmentId, AttachmentState::UploadFromClientToServerInProgress);
    // Called directly because the task is paused, which leaves the pause action hidden and
    // disabled, and trigger() on a disabled QAction emits nothing.
    pause->onTriggered();
    // An absent request can't be waited for, so the test allows 300 ms for one to arrive before
    // comparing the count.
    testkit::processEventsFor(300);
    EXPECT_EQ(stateRequests(), before);

    attachments->updateAttachmentState(attachmentId, AttachmentState::ChecksumCalculationOnClientSideInProgress);
    pause->onTriggered();
    // One more than before, which also proves that the first call had sent nothing late.
    EXPECT_TRUE(eventually([&] { return stateRequests() == before + 1; }));
    // The local task must stay paused, whichever of the two states the attachment was in.
    EXPECT_EQ(uploads->findAttachmentUploadTaskByAttachmentId(attachmentId).state(), AttachmentUploadTaskState::Paused);
}

TEST_F(AttachmentActionsTest, LinksAndPicturesGoToTheClipboard)
{
    AttachmentActions *set = actionsOf(bob, attachmentId);
    set->copyAttachmentLinkAction()->trigger();
    // The link carries only the attachment's id, so it doesn't depend on the file name.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ombrix:///attachment/%1").arg(attachmentId));

    const QString png = folder.filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(writeFile(png, pngBytes()));
    AttachmentDownloadTaskEngine *tasks = bob->engine()->attachmentDownloadTaskEngine();
    tasks->createAttachmentDownloadTask(AttachmentDownloadTask(attachmentId, png, AttachmentDownloadTaskState::Completed));
    // A second set, built after the task exists, so the picture action is judged with the
    // downloaded file already in place.
    AttachmentActions *picture = actionsOf(bob, attachmentId);
    ASSERT_TRUE(picture->copyAttachmentImageToClipboardAction()->isVisible());
    picture->copyAttachmentImageToClipboardAction()->trigger();
    // The image reaches the clipboard some time after trigger() returns, so the test waits for it
    // and recognises it by its size.
    ASSERT_TRUE(eventually([] { return QGuiApplication::clipboard()->image().size() == QSize(8, 6); }));

    // A file that claims to be a picture but does not decode leaves the clipboard alone.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    QByteArray broken = pngBytes();
    // A PNG signature takes 8 bytes and the header chunk 25, so 40 bytes keep both whole and cut
    // off just after the next chunk begins. The file still looks like a PNG but has no complete
    // image data.
    broken.truncate(40);
    ASSERT_TRUE(writeFile(png, broken));
    testkit::LogCapture log;
    // The action remains enabled for the broken file; that it can't be decoded shows only once it
    // is triggered.
    ASSERT_TRUE(picture->copyAttachmentImageToClipboardAction()->isEnabled());
    picture->copyAttachmentImageToClipboardAction()->trigger();
    // The log line marks the end of the attempt. Checking the clipboard before it would pass even
    // if the text were about to be replaced.
    ASSERT_TRUE(eventually([&] { return log.containsSubstring(QStringLiteral("does not decode")); }));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

// Checks the confirmation box while it is open, then confirms and looks for the result on bob's
// client and on the server.
TEST_F(AttachmentActionsTest, DeletionAsksWithAccentAndReachesTheOtherClient)
{
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("alice"));
    AttachmentActions *set = actionsOf(alice, attachmentId);
    ASSERT_TRUE(set->deleteAttachmentAction()->isVisible());
    set->deleteAttachmentAction()->trigger();
    InteractiveConfirmationBox *box = driver.waitForConfirmationBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(testkit::ViewActionDriver::titleOf(box), QStringLiteral("Delete Attachment Confirmation"));
    // simplified() folds line breaks and repeated spaces into single spaces, so the comparison
    // doesn't depend on how the text is laid out.
    EXPECT_EQ(testkit::ViewActionDriver::plainTextOf(box).simplified(),
              QStringLiteral("The attachment will be permanently deleted for all users. Are you sure?"));
    EXPECT_TRUE(MAction::isDestructive(box->yesAction()));
    // Read before confirming, because the accent marks the attachment the open question is about.
    EXPECT_TRUE(EntityAccents::instance(context(QStringLiteral("alice")))
                    ->isEntityAccented(EntityType::Attachment, attachmentId));
    ASSERT_TRUE(testkit::ViewActionDriver::confirm(box));

    EXPECT_TRUE(eventually([&] { return testkit::findAttachment(*bob, attachmentId).isNull(); }));
    // Asks the database itself: the row has to be gone, not merely hidden from the clients.
    EXPECT_TRUE(server->querySql(QStringLiteral("SELECT id FROM attachment WHERE id = %1").arg(attachmentId)).isEmpty());
}

TEST_F(AttachmentActionsTest, TheRenameFieldSelectsTheNameWithoutItsExtension)
{
    struct Case
    {
        QString fileName;
        int selectionStart, selectionLength;
    };
    // The last dot decides: index 12 in the first name, index 0 in the second, so nothing is
    // selected there, and no dot in the third, so all 6 characters are.
    const Case cases[] = {
        {QStringLiteral("report.final.pdf"), 0, 12},
        {QStringLiteral(".bashrc"), 0, 0},
        {QStringLiteral("README"), 0, 6},
    };
    // Ids begin well above the uploaded one and are raised before use, so the three rows get
    // attachmentId + 101 to + 103 and never collide.
    qint64 id = attachmentId + 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fileName.toStdString());
        ASSERT_FALSE(testkit::storeLocalAttachment(*alice, design, ++id, c.fileName, 10).isNull());
        RenameAttachmentDialog dialog(id, context(QStringLiteral("alice")));
        QLineEdit *edit = dialog.nameField()->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), c.fileName);
        // QLineEdit reports -1 as the start when nothing is selected, which is the ".bashrc" row;
        // it is mapped to 0 to fit the table.
        EXPECT_EQ(edit->selectionStart() < 0 ? 0 : edit->selectionStart(), c.selectionStart);
        EXPECT_EQ(edit->selectedText().size(), c.selectionLength);
        EXPECT_FALSE(dialog.renameButton()->isEnabled());
    }
}

// Goes through the life of the dialog in order: opened once, names checked, closed without a
// change, then opened again for a real rename.
TEST_F(AttachmentActionsTest, RenamingChecksTheNameAndReachesTheOtherClient)
{
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("alice"));
    AttachmentActions *set = actionsOf(alice, attachmentId);
    set->renameAttachmentAction()->trigger();
    ToolWidget *toolWidget = driver.toolWidget(RenameDialogName, attachmentId);
    ASSERT_NE(toolWidget, nullptr);
    // A second trigger for the same attachment must find the open window again instead of building
    // another.
    set->renameAttachmentAction()->trigger();
    EXPECT_EQ(driver.toolWidget(RenameDialogName, attachmentId), toolWidget);
    // The dialog may sit inside the tool widget's content or be that content itself, so both are
    // tried. A QPointer is used because the dialog deletes itself on close and the test waits for
    // that.
    QPointer<RenameAttachmentDialog> dialog = toolWidget->dialogWidget()->findChild<RenameAttachmentDialog *>();
    if (!dialog)
        dialog = qobject_cast<RenameAttachmentDialog *>(toolWidget->dialogWidget());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Rename Attachment"));

    // Enter with the name unchanged does nothing.
    QLineEdit *edit = dialog->nameField()->findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(dialog);

    struct Case
    {
        QString name;
        bool isAccepted;
    };
    // The rejected names end in a dot, contain a colon or hold only spaces. The accepted one comes
    // last and shows that a space inside a name is fine and that the button recovers after
    // rejections.
    const Case cases[] = {
        {QStringLiteral("plan."), false},
        {QStringLiteral("plan:v2.pdf"), false},
        {QStringLiteral("   "), false},
        {QStringLiteral("plan v2.pdf"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        dialog->nameField()->setText(c.name);
        EXPECT_EQ(dialog->renameButton()->isEnabled(), c.isAccepted);
    }
    dialog->nameField()->setText(QString(300, u'a'));
    // The field cuts 300 characters down to its limit of 255 instead of refusing the text.
    EXPECT_EQ(dialog->nameField()->text().size(), 255);

    // Typing back the present name: the button closes the dialog and sends nothing.
    const auto renames = [&] {
        return server->receivedMessageCount(client_server_protocol::NetworkMessageType::RenameAttachmentRequest);
    };
    // Taken once and used for both rounds, so the final count also covers anything the first round
    // might have sent late.
    const int before = renames();
    dialog->nameField()->setText(QStringLiteral("plan.pdf"));
    // The field held 255 letters before, so this counts as a change and enables the button.
    // Whether the name equals the stored one is tested only on click.
    ASSERT_TRUE(dialog->renameButton()->isEnabled());
    dialog->renameButton()->click();
    EXPECT_TRUE(eventually([&] { return dialog.isNull(); }));
    testkit::processEventsFor(200);
    EXPECT_EQ(renames(), before);

    set->renameAttachmentAction()->trigger();
    toolWidget = driver.toolWidget(RenameDialogName, attachmentId);
    ASSERT_NE(toolWidget, nullptr);
    dialog = toolWidget->dialogWidget()->findChild<RenameAttachmentDialog *>();
    if (!dialog)
        dialog = qobject_cast<RenameAttachmentDialog *>(toolWidget->dialogWidget());
    ASSERT_TRUE(dialog);
    // The spaces around the name are trimmed before sending, while the ampersand and the quotes
    // must arrive on bob's client unchanged.
    dialog->nameField()->setText(QStringLiteral("  plan & co 'v2'.pdf "));
    dialog->renameButton()->click();
    EXPECT_TRUE(eventually([&] {
        return testkit::findAttachment(*bob, attachmentId).fileName() == QStringLiteral("plan & co 'v2'.pdf");
    }));
    EXPECT_EQ(renames(), before + 1);
}

// Shows the refusal for a user without permission, both in the dialog and in the menu.
TEST_F(AttachmentActionsTest, RenamingIsOfferedOnlyWhileLoggedInAndPermitted)
{
    RenameAttachmentDialog dialog(attachmentId, context(QStringLiteral("bob")));
    // The button starts disabled for everyone, so the text is changed first to a valid name. What
    // still keeps it disabled is then bob's missing permission.
    dialog.nameField()->setText(QStringLiteral("bob's name.pdf"));
    EXPECT_FALSE(dialog.renameButton()->isEnabled());
    EXPECT_FALSE(actionsOf(bob, attachmentId)->renameAttachmentAction()->isVisible());
}

TEST_F(AttachmentActionsTest, TheMoveBannerSendsTheFirstClickedMessageAndAMoveIntoAnotherRoomArrives)
{
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("alice"));
    ViewContext *aliceContext = context(QStringLiteral("alice"));
    const qint64 general = roomId(QStringLiteral("alice"), QStringLiteral("General"));
    const qint64 target = testkit::postTextMessage(*bob, general, QStringLiteral("put it here"), *alice);
    ASSERT_GT(target, 0);

    QList<QPointer<QWidget>> banners;
    // Stands in for the window that would show the banner: it only records the widget, so the test
    // has to take care of it.
    QObject::connect(aliceContext, &ViewContext::setBannerWidgetRequested, aliceContext,
                     [&](QWidget *banner) { banners.append(banner); });
    AttachmentActions *set = actionsOf(alice, attachmentId);
    ASSERT_TRUE(set->moveAttachmentAction()->isVisible());
    set->moveAttachmentAction()->trigger();
    ASSERT_EQ(banners.size(), 1);
    auto *banner = qobject_cast<attachment_actions_impl::MoveAttachmentBannerWidget *>(banners.first().data());
    ASSERT_NE(banner, nullptr);
    // Frees the banner if an assertion ends the test early, as nothing else owns it at this point.
    std::unique_ptr<QWidget> owner(banner);
    const QString bannerText = banner->findChild<QLabel *>()->text();
    EXPECT_TRUE(bannerText.contains(QStringLiteral("<b>plan.pdf</b>"))) << bannerText.toStdString();

    emit aliceContext->textMessageClicked(target);
    emit aliceContext->textMessageClicked(messageId); // the banner took the first click only
    // Given up before events run again, because the banner deletes itself after the click and a
    // second deletion by the pointer would crash.
    owner.release();
    EXPECT_TRUE(eventually([&] { return banners.first().isNull(); }));
    EXPECT_TRUE(eventually([&] { return testkit::findAttachment(*bob, attachmentId).textMessageId() == target; }));
    // The target message is in General while the attachment began in Design, so its room has to
    // change along with its message.
    EXPECT_EQ(testkit::findAttachment(*bob, attachmentId).roomId(), general);
    EXPECT_FALSE(driver.isResponseErrorShown());
}

TEST_F(AttachmentActionsTest, AMoveTheServerRefusesShowsItsError)
{
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("bob"));
    ViewContext *bobContext = context(QStringLiteral("bob"));
    // bob may not move alice's attachment; the banner still asks the server.
    auto *banner = new attachment_actions_impl::MoveAttachmentBannerWidget(attachmentId, bobContext);
    QPointer<QWidget> guard(banner);
    emit bobContext->textMessageClicked(messageId - 1);
    EXPECT_FALSE(driver.waitForResponseError().isEmpty());
    EXPECT_TRUE(eventually([&] { return guard.isNull(); }));
    // Without the server's consent bob's own copy keeps its message: the move isn't applied
    // locally in advance.
    EXPECT_EQ(testkit::findAttachment(*bob, attachmentId).textMessageId(), messageId);

    // The banner of an attachment the profile does not hold removes itself.
    QPointer<QWidget> unknown = new attachment_actions_impl::MoveAttachmentBannerWidget(attachmentId + 1000, bobContext);
    // Nothing is clicked here, so the banner has to go without any user input.
    EXPECT_TRUE(eventually([&] { return unknown.isNull(); }));
}

// Compares each row with a value worked out independently from the uploaded bytes or the stored
// attachment.
TEST_F(AttachmentActionsTest, TheInfoDialogShowsTheStoredValuesOncePerAttachment)
{
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("bob"));
    AttachmentActions *set = actionsOf(bob, attachmentId);
    set->showAttachmentInfoAction()->trigger();
    ToolWidget *toolWidget = driver.toolWidget(InfoDialogName, attachmentId);
    ASSERT_NE(toolWidget, nullptr);
    set->showAttachmentInfoAction()->trigger();
    EXPECT_EQ(driver.toolWidget(InfoDialogName, attachmentId), toolWidget);
    AttachmentInfoDialog *dialog = toolWidget->dialogWidget()->findChild<AttachmentInfoDialog *>();
    if (!dialog)
        dialog = qobject_cast<AttachmentInfoDialog *>(toolWidget->dialogWidget());
    ASSERT_NE(dialog, nullptr);

    // Must match the bytes written in SetUp(), since both the size of 25 and the checksum are
    // derived from it.
    const QByteArray content("%PDF-1.4 plan of the week");
    const Attachment stored = testkit::findAttachment(*bob, attachmentId);
    EXPECT_EQ(dialog->fileNameRow()->info(), QStringLiteral("plan.pdf"));
    EXPECT_EQ(dialog->fileSizeRow()->info(), DataSizeFormatter::format(content.size()));
    EXPECT_EQ(dialog->checksumRow()->info(),
              QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex()));
    // The time is stored in UTC milliseconds but shown in local time. The C locale keeps the month
    // name and AM/PM in English whatever the machine's language.
    const QDateTime created = QDateTime::fromMSecsSinceEpoch(stored.createdUtcMillis(), Qt::UTC);
    EXPECT_EQ(dialog->createdRow()->info(),
              QLocale::c().toString(created.toLocalTime(), QStringLiteral("MMM dd, yyyy HH:mm:ss AP")));

    // The copy button has to yield exactly the text the row shows.
    dialog->checksumRow()->copyButton()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), dialog->checksumRow()->info());
}

// Answers the real file dialog from a timer, then follows the task until the file is on disk and
// the folder is remembered.
TEST_F(AttachmentActionsTest, SaveAsDownloadsIntoTheChosenFileAndRemembersTheFolder)
{
    testkit::ViewActionDriver &driver = this->driver(QStringLiteral("bob"));
    ViewContext *bobContext = context(QStringLiteral("bob"));
    QTemporaryDir target;
    ASSERT_TRUE(target.isValid());
    const QString chosen = target.filePath(QStringLiteral("saved plan.pdf"));
    AttachmentDownloadTaskEngine *tasks = bob->engine()->attachmentDownloadTaskEngine();

    AttachmentActions *set = actionsOf(bob, attachmentId);
    ASSERT_TRUE(set->saveAttachmentFileAsAction()->isVisible());
    QString shownTitle;
    QString preselected;
    // The dialog runs modally once the menu has closed; the test answers it from inside.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The timer may fire before the dialog is up or while something else is modal; the cast
        // then gives null and the next tick tries again.
        auto *dialog = qobject_cast<SaveAttachmentFileAsDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped first, so that events handled while the dialog is being filled in can't answer
        // it a second time.
        poll.stop();
        shownTitle = dialog->windowTitle();
        preselected = dialog->selectedFiles().value(0);
        // The folder first, then the bare name into the name box: a full path would race
        // the loading of the folder.
        dialog->setDirectory(QFileInfo(chosen).absolutePath());
        dialog->selectFile(QFileInfo(chosen).fileName());
        // Qt's own file dialog gives its name box this object name. If the box isn't found, the
        // earlier selectFile() has to do.
        if (auto *nameEdit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            nameEdit->setText(QFileInfo(chosen).fileName());
        // accept() is protected in QFileDialog but public in QDialog. It is virtual, so the call
        // through the base still runs the file dialog's version.
        static_cast<QDialog *>(dialog)->accept();
    });
    // Started before the trigger, because a modal dialog could otherwise hold up the test with
    // nobody there to answer it.
    poll.start(20);
    set->saveAttachmentFileAsAction()->trigger();
    ASSERT_TRUE(eventually([&] { return !shownTitle.isEmpty(); }));
    EXPECT_EQ(shownTitle, QStringLiteral("Save File as") + QChar(0x2026));
    // Only the end is compared, because the folder in front depends on the machine's settings.
    EXPECT_TRUE(preselected.endsWith(QStringLiteral("/plan.pdf"))) << preselected.toStdString();

    ASSERT_TRUE(eventually([&] {
        const AttachmentDownloadTask task = tasks->findAttachmentDownloadTaskByAttachmentId(attachmentId);
        // The path is checked along with the state, so a completed task for another file can't
        // satisfy the wait.
        return task.filePathName() == chosen && task.state() == AttachmentDownloadTaskState::Completed;
    }));
    QFile saved(chosen);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("%PDF-1.4 plan of the week"));
    // The folder of the chosen file is stored in the profile, not the file itself, and the next
    // dialog starts from it.
    EXPECT_EQ(FoldersConfig::getFrom(bobContext->profile()).m_saveAsDialogStartingDirPath,
              QFileInfo(chosen).absolutePath());
    (void)driver;
}

} // namespace
