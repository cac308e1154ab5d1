// Opening downloaded attachment files: programs and installers only after a warning that
// names the file safely, videos in a window of their own, pictures in the file viewer and
// everything else through the desktop, captured here by a URL handler.

#include "Attachment.h"
#include "AttachmentDownloadTask.h"
#include "AttachmentEngine.h"
#include "Engine.h"
#include "Model.h"
#include "Room.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "TextMessageProperties.h"
#include "TextMessageSet.h"
#include "RoomEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationSet.h"
#include "ViewContext.h"
#include "application_config/Config.h"
#include "application_config/Profile.h"
#include "impl/attachment/OpenAttachmentFileRoutine.h"
#include "impl/attachment/OpenFileFailedBox.h"
#include "impl/attachment/RunExecutableConfirmationBox.h"
#include "impl/attachment/VideoViewDialog.h"
#include "misc/HostPort.h"
#include "widgets/button/MAction.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWidgetKey.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/ViewClientProfile.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QPointer>
#include <QDesktopServices>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QUrl>

#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace room_widget_impl;

// Records what would go to the desktop's default application.
class DesktopOpener : public QObject
{
    Q_OBJECT

public:
    // Kept in order of arrival and compared as a whole list, so a file opened twice fails a case
    // just as one not opened does.
    QList<QUrl> opened;

public slots:
    // Found by its name at run time, through the string given to setUrlHandler: it has to stay a
    // slot called "open" that takes one QUrl.
    void open(const QUrl &url) { opened.append(url); }
};

// A client profile that never logs in: user, rooms, messages and attachments are written straight
// into its engine, and the routine under test is bound to the room Design.
class OpenAttachmentTest : public testkit::ConfigFixture
{
protected:
    // Message ids derive from the room ids as room * 10, so Design holds message 100 and Other
    // holds message 110. attach() relies on the same product.
    static constexpr qint64 Ann = 1;
    static constexpr qint64 Design = 10;
    static constexpr qint64 Other = 11;

    void SetUp() override
    {
        ConfigFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        // From here on file URLs land in the opener instead of starting a desktop application.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
        ann = std::make_unique<testkit::ViewClientProfile>(HostPort(QStringLiteral("127.0.0.1"), 1),
                                                           QStringLiteral("ann"), config());
        Engine *engine = ann->engine();
        engine->userEngine()->createUser(
            User(Ann, QStringLiteral("ann"), QStringLiteral("hash"), UserStatus::Active, false, UserProperties(), 1000, 1000));
        for (const qint64 room : {Design, Other})
            engine->roomEngine()->createRoom(
                Room(room, RoomType::Public, QStringLiteral("room %1").arg(room), RoomProperties(), 1000, 1000),
                UserToRoomRelationSet({UserToRoomRelation(Ann, room, UserToRoomRelationProperties())}));
        QList<TextMessage> messages;
        for (const qint64 room : {Design, Other})
            messages << TextMessage(room * 10, Ann, room, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                                    QStringLiteral("files"), TextMessageProperties(), 1000, 1000);
        engine->textMessageEngine()->createOrUpdateTextMessages(TextMessageSet(messages));
        // The model learns who the user is through the event loop, so the widgets and the routine
        // are built only after it knows.
        ASSERT_TRUE(testkit::waitUntil([&] { return ann->model()->myUserId() == Ann; }));
        host = std::make_unique<QWidget>();
        host->resize(800, 600);
        host->show();
        routine = new OpenAttachmentFileRoutine(Design, ann->viewContext(), host.get());
    }

    void TearDown() override
    {
        // The handler points at a member of this fixture, so it is withdrawn before that member
        // goes. Withdrawing it again after a test has done so does no harm.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        // Video windows are top-level widgets, which a failed assertion can leave behind; they go
        // before the profile does.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<VideoViewDialog *>(w))
                delete w;
        // Widgets go before the profile, whose view context they were built with.
        host.reset();
        ann.reset();
        // Pictures render on the global pool: let it finish before the application goes.
        QThreadPool::globalInstance()->waitForDone();
        ConfigFixture::TearDown();
    }

    // A file of the attachment with this id in the room, written with the content.
    QString attach(qint64 attachmentId, const QString &fileName, const QByteArray &content, bool executable = false,
                   qint64 roomId = Design)
    {
        // Each attachment gets a directory named after its id, so two files called report.pdf
        // under ids 1 and 2 lie at 1/report.pdf and 2/report.pdf and do not overwrite each other.
        const QString path = dir.filePath(QString::number(attachmentId) + QLatin1Char('/') + fileName);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        // Added after the content is written, to the permissions the file already has; the suffix
        // and the content stay out of the verdict this way.
        if (executable)
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        ann->engine()->attachmentEngine()->createAttachment(
            Attachment(attachmentId, roomId * 10, roomId, AttachmentState::ReadyForDownloadFromServerToClient, fileName, content.size(), QByteArray(),
                       AttachmentProperties(), 1000, 1000),
            true);
        return path;
    }

    // Searches all widgets, not just the top-level ones, so a box is found whether it is a window
    // or a child of one. Without a template argument it looks for the run warning.
    template<typename Box = RunExecutableConfirmationBox>
    static QList<Box *> boxes()
    {
        QList<Box *> found;
        for (QWidget *w : QApplication::allWidgets())
            if (auto *box = qobject_cast<Box *>(w))
                found << box;
        return found;
    }

    // Runs what is already queued, without waiting for time to pass. Deferred deletions are sent
    // explicitly because processEvents() does not reliably carry out a deleteLater() called
    // outside an event loop. Three rounds let events that were posted by handlers of the round
    // before run too.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    // Real PNG bytes, so the picture case holds for a check of the content as well as of the
    // suffix, and the viewer has something to decode.
    static QByteArray png()
    {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return data;
    }

    // Members are destroyed in reverse order, so the directory with the files outlives everything
    // declared below it.
    QTemporaryDir dir;
    DesktopOpener opener;
    std::unique_ptr<testkit::ViewClientProfile> ann;
    std::unique_ptr<QWidget> host;
    OpenAttachmentFileRoutine *routine = nullptr;
};

// Each row goes through the static verdict first and then through a real request, so a wrong
// answer of the classifier can be told from a wrong reaction to a right one.
TEST_F(OpenAttachmentTest, FilesAreJudgedByPermissionSuffixAndContent)
{
    enum class Opens { Warning, Desktop, Viewer, VideoWindow };
    struct Case
    {
        const char *fileName;
        QByteArray content;
        bool executable;
        Opens opens;
        // Empty when no warning is due, which is also what the classifier returns for such a file.
        std::optional<RunConfirmationFileType> type;
    };
    // Shared by rows that differ in one respect only: with the execute permission it makes
    // notes.txt an executable, while without it the suffix alone makes an installer, in upper case
    // too.
    const QByteArray text = "just some notes\n";
    const Case cases[] = {
        {"notes.txt", text, true, Opens::Warning, RunConfirmationFileType::Executable},
        {"SETUP.MSI", text, false, Opens::Warning, RunConfirmationFileType::Installer},
        {"tool.AppImage", text, false, Opens::Warning, RunConfirmationFileType::Installer},
        {"package.deb", text, false, Opens::Warning, RunConfirmationFileType::Installer},
        {"archive.tar.gz", "\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", false, Opens::Desktop, std::nullopt},
        {"install.sh", "#!/bin/sh\necho hi\n", false, Opens::Warning, RunConfirmationFileType::Executable},
        {"launcher.desktop", "[Desktop Entry]\nType=Application\nExec=/bin/true\nName=x\n", false, Opens::Warning,
         RunConfirmationFileType::Executable},
        {"tool.jar", "PK\x03\x04", false, Opens::Warning, RunConfirmationFileType::Executable},
        {"report.pdf", "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n", false, Opens::Desktop, std::nullopt},
        {"picture.png", png(), false, Opens::Viewer, std::nullopt},
        {"clip.mp4", QByteArray(64, '\0'), false, Opens::VideoWindow, std::nullopt},
    };
    qint64 id = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fileName);
        // A fresh id for each row gives it a directory and a viewer key of its own, so nothing
        // left by one row can satisfy the next.
        const qint64 attachmentId = id++;
        const QString path = attach(attachmentId, QString::fromUtf8(c.fileName), c.content, c.executable);
        EXPECT_EQ(OpenAttachmentFileRoutine::runConfirmationFileType(path), c.type);
        opener.opened.clear();
        routine->onOpenAttachmentFileRequested(AttachmentDownloadTask(attachmentId, path, AttachmentDownloadTaskState::Completed));
        settle();
        const QList<RunExecutableConfirmationBox *> shown = boxes();
        EXPECT_EQ(shown.size(), c.opens == Opens::Warning ? 1 : 0);
        // For every outcome but the desktop the list has to be empty, so a warning or a viewer
        // that also hands the file to the desktop fails here.
        EXPECT_EQ(opener.opened, c.opens == Opens::Desktop ? QList<QUrl>{QUrl::fromLocalFile(path)} : QList<QUrl>{});
        const ToolWidgetKey key(QStringLiteral("AttachmentViewer"), ann->profile()->profileName(), attachmentId);
        EXPECT_EQ(ToolWidget::find(key) != nullptr, c.opens == Opens::Viewer);
        // Viewers carry the attachment's name, never the path of the download.
        if (ToolWidget *tool = ToolWidget::find(key))
            EXPECT_EQ(tool->content()->windowTitle(), QString::fromUtf8(c.fileName));
        // The window has no key to look it up by, so it is picked out by its title, which has to
        // be the attachment's file name.
        VideoViewDialog *video = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<VideoViewDialog *>(w); d && d->windowTitle() == QString::fromUtf8(c.fileName))
                video = d;
        EXPECT_EQ(video != nullptr, c.opens == Opens::VideoWindow);
        // Nothing runs until the warning is answered.
        for (RunExecutableConfirmationBox *box : shown) {
            EXPECT_TRUE(opener.opened.isEmpty());
            box->cancelAction()->trigger();
        }
        settle();
        // A desktop row has its URL in the list since the request; for the others the list must
        // still be empty after the cancel.
        EXPECT_TRUE(opener.opened.isEmpty() || c.opens == Opens::Desktop) << "cancelling opens nothing";
        EXPECT_TRUE(boxes().isEmpty());
        // Closed by hand so that the next row starts without windows; deleting a null video
        // pointer below does nothing.
        if (auto *viewer = ToolWidget::find(key))
            delete viewer;
        delete video;
    }
}

TEST_F(OpenAttachmentTest, ConfirmingTheWarningOpensTheFileAndTheNameIsEscaped)
{
    // The suffix .deb brings up the warning, and the rest of the name is markup. It has no closing
    // tag because a slash would split the path into a directory and a file.
    const QString path = attach(1, QStringLiteral("<img src=x onerror=y>&<b>bold.deb"), "x");
    routine->onOpenAttachmentFileRequested(AttachmentDownloadTask(1, path, AttachmentDownloadTaskState::Completed));
    settle();
    // Has to stop the test on failure: first() on an empty list is undefined.
    ASSERT_EQ(boxes().size(), 1);
    RunExecutableConfirmationBox *box = boxes().first();
    auto *label = box->findChild<QLabel *>(QStringLiteral("warningText"));
    ASSERT_NE(label, nullptr);
    // Every special character is replaced once: "<" by "&lt;", ">" by "&gt;" and "&" by "&amp;".
    // Escaping twice would give "&amp;lt;" and fail as well.
    EXPECT_TRUE(label->text().contains(QStringLiteral("&lt;img src=x onerror=y&gt;&amp;&lt;b&gt;bold.deb")))
        << label->text().toStdString();
    EXPECT_FALSE(label->text().contains(QStringLiteral("<img")));
    box->yesAction()->trigger();
    settle();
    EXPECT_EQ(opener.opened, QList<QUrl>{QUrl::fromLocalFile(path)});
}

TEST_F(OpenAttachmentTest, AttachmentsOfOtherRoomsAndUnknownOnesOpenNothing)
{
    // The file and the attachment both exist; only the room differs, as the attachment belongs to
    // room 11 and the routine to room 10.
    const QString other = attach(1, QStringLiteral("report.pdf"), "%PDF-1.4\n", false, Other);
    routine->onOpenAttachmentFileRequested(AttachmentDownloadTask(1, other, AttachmentDownloadTaskState::Completed));
    settle();
    EXPECT_TRUE(opener.opened.isEmpty());

    // Capturing starts after the first request, so the message looked for below can only come from
    // the second one, whose id 999 was never created.
    testkit::LogCapture log;
    routine->onOpenAttachmentFileRequested(AttachmentDownloadTask(999, other, AttachmentDownloadTaskState::Completed));
    settle();
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Attachment not found by attachmentId=999.")));

    // The request also comes through the view context.
    const QString mine = attach(2, QStringLiteral("report.pdf"), "%PDF-1.4\n");
    ann->viewContext()->openAttachmentFile(AttachmentDownloadTask(2, mine, AttachmentDownloadTaskState::Completed));
    settle();
    EXPECT_EQ(opener.opened, QList<QUrl>{QUrl::fromLocalFile(mine)});
}

TEST_F(OpenAttachmentTest, OpeningTheSamePictureTwiceRaisesTheOpenViewer)
{
    const QString path = attach(1, QStringLiteral("picture.png"), png());
    routine->onOpenAttachmentFileRequested(AttachmentDownloadTask(1, path, AttachmentDownloadTaskState::Completed));
    settle();
    const ToolWidgetKey key(QStringLiteral("AttachmentViewer"), ann->profile()->profileName(), 1);
    // A QPointer turns null if the viewer is deleted, so the comparison after the second request
    // fails both for a closed viewer and for a replaced one.
    QPointer<ToolWidget> first = ToolWidget::find(key);
    ASSERT_FALSE(first.isNull());
    routine->onOpenAttachmentFileRequested(AttachmentDownloadTask(1, path, AttachmentDownloadTaskState::Completed));
    settle();
    EXPECT_EQ(ToolWidget::find(key), first.data());
    // TearDown deletes the video windows and the host only, so the viewer is removed here.
    delete first.data();
}

TEST_F(OpenAttachmentTest, AFileTheDesktopOpensNothingForSaysSoAndWhereItLies)
{
    // Without a handler the offscreen desktop starts nothing, as a desktop without an
    // application for the file's type does.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    struct Case
    {
        const char *what;
        const char *fileName;
        bool confirmFirst;
    };
    const Case cases[] = {
        {"a file of unknown content", "<i>blob</i>.bin", false},
        {"a confirmed installer", "setup.deb", true},
    };
    qint64 id = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The length is passed because the data starts with a zero byte, at which the constructor
        // without a length would stop and give an empty file.
        const QString path = attach(id, QString::fromUtf8(c.fileName), QByteArray("\x00\x01\x02\xff", 4));
        // The id is raised only here, so that the file above and this request share it.
        routine->onOpenAttachmentFileRequested(AttachmentDownloadTask(id++, path, AttachmentDownloadTaskState::Completed));
        settle();
        // An installer has to pass the warning first; the failure box may appear only once the
        // user has agreed.
        if (c.confirmFirst) {
            ASSERT_EQ(boxes().size(), 1);
            boxes().first()->yesAction()->trigger();
            settle();
        }
        const QList<OpenFileFailedBox *> shown = boxes<OpenFileFailedBox>();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first()->isVisible());
        auto *label = shown.first()->findChild<QLabel *>(QStringLiteral("failureText"));
        ASSERT_NE(label, nullptr);
        const QFileInfo file(path);
        // The slash in the first name splits it: the folder ends in "<i>blob<" and the file is
        // "i>.bin". The label is therefore expected to hold "<b>i&gt;.bin</b>", and the folder
        // needs escaping as much as the name.
        EXPECT_TRUE(label->text().contains(QStringLiteral("<b>") + file.fileName().toHtmlEscaped() + QStringLiteral("</b>")))
            << label->text().toStdString();
        EXPECT_TRUE(label->text().contains(QDir::toNativeSeparators(file.absolutePath()).toHtmlEscaped()));
        // The box has to be gone before the next row, which counts on finding exactly one.
        shown.first()->okAction()->trigger();
        settle();
        EXPECT_TRUE(boxes<OpenFileFailedBox>().isEmpty());
    }
}

} // namespace

#include "OpenAttachmentTest.moc"
