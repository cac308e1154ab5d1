/*
 * Exercises the preview list from outside: files, pastes and drops go in through its methods,
 * viewport events and button clicks, and the tests read back its paths, its preview widgets, the
 * `changed` signal and the files on disk. The fixture gives each test a fresh profile, list and
 * user folder over a server shared by the suite. Pastes finish asynchronously, so tests wait for
 * the pending count to reach zero before they read what a paste produced. A recurring question is
 * which files may vanish: the user's own must survive, while those marked temporary go on removal,
 * discarding or upload.
 */
#include "AttachmentPreviewListWidget.h"
#include "AttachmentPreviewWidget.h"
#include "AttachmentEngine.h"
#include "Engine.h"
#include "RemoveAttachmentBtnStyle.h"
#include "impl/TemporaryAttachmentFiles.h"
#include "palette/MPalette.h"
#include "application_config/Config.h"
#include "widgets/button/MButton.h"
#include "widgets/label/MLabel.h"
#include "widgets/layout/HorizontalFlowLayout.h"

#include "testkit/AttachmentUploads.h"
#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/ServerFixture.h"
#include "testkit/ViewClientProfile.h"
#include "testkit/WidgetClick.h"

#include <QBoxLayout>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using attachment_preview_list_widget_impl::TemporaryAttachmentFiles;

namespace {

// A new QImage holds undefined pixels until it is filled. ARGB32 keeps 8 bits per channel, so the
// tests can compare colours exactly.
QImage filledImage(const QColor &color, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// The file is closed, and so written out, when the local QFile goes at the return. An existing
// file is truncated, and the parent folder must already exist.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Encodes in memory, which lets a test pass a real picture to userFile as plain bytes.
QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// lstat reports on a link itself instead of its target. The mask strips the file type, so a
// regular file's 0100600 becomes 0600; a path that cannot be read gives 0, which matches none of
// the expected modes.
mode_t modeOf(const QString &path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

// The list over a logged-in profile of the in-process server; user files live in a
// folder of the test, pasted ones in the profile's cache location.
class AttachmentPreviewListTest : public testkit::ConfigFixture
{
protected:
    static void SetUpTestSuite() { s_server = new testkit::ServerFixture(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    // A failed ASSERT here makes GoogleTest skip the test body but still run TearDown, which
    // therefore has to cope with pointers that were never set.
    void SetUp() override
    {
        ConfigFixture::SetUp();
        ASSERT_TRUE(s_server->isRunning()) << s_server->errorText().toStdString();
        ASSERT_TRUE(files.isValid());
        // Tests count the folder's entries exactly, so files left by an earlier test would spoil
        // them.
        QDir(TemporaryAttachmentFiles::folder()).removeRecursively();
        alice = std::make_unique<testkit::ViewClientProfile>(*s_server, QStringLiteral("alice"), config());
        list = std::make_unique<AttachmentPreviewListWidget>(alice->viewContext(), nullptr);
        list->resize(600, 200);
    }

    // The list goes first because it was built on alice's view context. Pending events and pool
    // jobs are then given time to end, so that no paste is still being written when the profiles
    // and the configuration go.
    void TearDown() override
    {
        list.reset();
        testkit::processEventsFor(20);
        QThreadPool::globalInstance()->waitForDone();
        bob.reset();
        alice.reset();
        ConfigFixture::TearDown();
    }

    // Uses EXPECT because a fatal ASSERT can only stand in a function returning void. A failed
    // write is still reported, and the path is returned regardless.
    QString userFile(const QString &name, const QByteArray &bytes = QByteArrayLiteral("user data"))
    {
        const QString path = files.filePath(name);
        EXPECT_TRUE(writeFile(path, bytes));
        return path;
    }

    // A folder that does not exist gives an empty list as well, so an empty result means that no
    // file is there, not that the folder is.
    static QStringList folderEntries()
    {
        return QDir(TemporaryAttachmentFiles::folder()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    }

    // Pasted images and texts are written off the GUI thread.
    bool pastesWritten() const
    {
        return testkit::waitUntil([this] { return list->pendingFileCount() == 0; });
    }

    // The index counts in the list as it is now, and later previews move up after a removal. The
    // events run after the click let delayed effects happen before the caller checks.
    void removeByButton(int index)
    {
        testkit::leftClick(list->previewWidgets().at(index)->removeButton());
        testkit::processEventsFor(5);
    }

    static testkit::ServerFixture *s_server;
    QTemporaryDir files;
    std::unique_ptr<testkit::ViewClientProfile> alice;
    std::unique_ptr<testkit::ClientProfile> bob;
    // Declared after the profiles, hence destroyed before them even if TearDown did not reset it.
    std::unique_ptr<AttachmentPreviewListWidget> list;
};

testkit::ServerFixture *AttachmentPreviewListTest::s_server = nullptr;

// Both calls on an empty list, clearing and submitting, must leave it hidden and must not emit
// `changed`.
TEST_F(AttachmentPreviewListTest, StartsHiddenAndEmptyAndClearingAnEmptyListEmitsNothing)
{
    QSignalSpy changed(list.get(), &AttachmentPreviewListWidget::changed);
    EXPECT_TRUE(list->isHidden());
    EXPECT_TRUE(list->isEmpty());
    list->clear();
    list->submitAttachments(12345);
    EXPECT_TRUE(list->isHidden());
    EXPECT_EQ(changed.count(), 0);
}

// The signal count is traced through the test: {a, b, a} adds two entries with one signal, {b, a}
// adds nothing, {c, b} adds c for the second, "A.bin" brings the third and clear the fourth.
TEST_F(AttachmentPreviewListTest, FilesAreListedOnceInOrderAndChangedFollowsRealChanges)
{
    QSignalSpy changed(list.get(), &AttachmentPreviewListWidget::changed);
    const QString a = userFile(QStringLiteral("a.bin"));
    const QString b = userFile(QStringLiteral("b.bin"));
    const QString c = userFile(QStringLiteral("c.bin"));

    list->addFilesToAttach({a, b, a});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(list->isHidden());
    list->addFilesToAttach({b, a});
    EXPECT_EQ(changed.count(), 1) << "a list of known paths changes nothing";
    list->addTempFilesToAttach({c, b});
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(list->attachmentFiles(), (QStringList{a, b, c}));

    // Paths are compared exactly.
    const QString upper = userFile(QStringLiteral("A.bin"));
    // "A.bin" differs from "a.bin" by case alone and still has to become a fourth entry.
    list->addFilesToAttach({upper});
    EXPECT_EQ(list->attachmentFiles().size(), 4);

    const AttachmentPreviewWidget *first = list->previewWidgets().first();
    EXPECT_EQ(first->nameLabel()->text(), QStringLiteral("a.bin"));
    EXPECT_EQ(first->toolTip(), a);

    list->clear();
    EXPECT_TRUE(list->isEmpty());
    EXPECT_TRUE(list->isHidden());
    EXPECT_EQ(changed.count(), 4);
    // Lets events run before looking at the disk, so that a deletion put off to the event loop
    // would be noticed too.
    testkit::processEventsFor(5);
    for (const QString &path : {a, b, c, upper})
        EXPECT_TRUE(QFile::exists(path)) << "clear deletes no file: " << path.toStdString();
}

// Follows one paste from the call to the file and its preview: first the name, modes and pixels on
// disk, then the picture shown, then a second paste beside the first.
TEST_F(AttachmentPreviewListTest, PastedImageBecomesAPrivatePngInTheUsersOwnFolder)
{
    QSignalSpy changed(list.get(), &AttachmentPreviewListWidget::changed);
    list->addImageAttachment(filledImage(Qt::green, QSize(30, 20)));
    EXPECT_TRUE(list->isEmpty()) << "the preview follows the written file";
    ASSERT_TRUE(pastesWritten());
    ASSERT_EQ(changed.count(), 1);
    ASSERT_EQ(list->attachmentFiles().size(), 1);

    const QString path = list->attachmentFiles().first();
    // Spelled out here instead of calling folder(), so that a change of the location makes the
    // test fail.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/Attachments");
    EXPECT_EQ(QFileInfo(path).absolutePath(), folder);
    EXPECT_TRUE(QFileInfo(path).fileName().contains(
        QRegularExpression(QStringLiteral("^image_\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d_\\d+\\.png$"))))
        << path.toStdString();
    EXPECT_EQ(modeOf(path), mode_t(0600));
    EXPECT_EQ(modeOf(folder), mode_t(0700));
    const QImage saved(path, "PNG");
    EXPECT_EQ(saved.size(), QSize(30, 20));
    // PNG is lossless, so the colour read back has to be exactly the one pasted.
    EXPECT_EQ(saved.pixelColor(5, 5), QColor(Qt::green));

    // The image itself is the picture, squashed into the square preview.
    const AttachmentPreviewWidget *preview = list->previewWidgets().first();
    EXPECT_FALSE(preview->isPlaceholderShown());
    EXPECT_TRUE(preview->isTemporary());
    // The source is 30 by 20, so equal sides show that the picture was fitted to a square and not
    // merely copied.
    const QImage &picture = preview->previewImage();
    EXPECT_EQ(picture.width(), picture.height());
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(Qt::green));
    EXPECT_EQ(picture.pixelColor(0, 0).alpha(), 0) << "corners are rounded off";

    // A second paste in the same second gets a name of its own.
    list->addImageAttachment(filledImage(Qt::blue, QSize(8, 8)));
    ASSERT_TRUE(pastesWritten());
    EXPECT_EQ(changed.count(), 2);
    // With equal names the second file would have been refused, since files are created only where
    // none exists; two entries prove that the names differ.
    EXPECT_EQ(folderEntries().size(), 2);
}

// The umlaut and the Chinese characters take several bytes each in UTF-8, so another encoding
// would show in the byte comparison. Unlike a pasted image, a pasted text is not marked temporary,
// which is why its file outlives the preview.
TEST_F(AttachmentPreviewListTest, PastedTextIsSavedAsUtf8AndKeptWhenItsPreviewIsRemoved)
{
    const QString text = QStringLiteral("Grüße, 世界\nline two");
    list->addTextAttachment(text);
    ASSERT_TRUE(pastesWritten());
    ASSERT_EQ(list->attachmentFiles().size(), 1);
    const QString path = list->attachmentFiles().first();
    EXPECT_TRUE(path.endsWith(QStringLiteral(".txt")));
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("text_")));
    EXPECT_EQ(modeOf(path), mode_t(0600));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), text.toUtf8());
    EXPECT_FALSE(list->previewWidgets().first()->isTemporary());
    removeByButton(0);
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(AttachmentPreviewListTest, RemovingAPreviewDeletesOnlyTemporaryFiles)
{
    const QString mine = userFile(QStringLiteral("mine.txt"));
    const QString recorded = userFile(QStringLiteral("recorded.ogg"));
    list->addFilesToAttach({mine});
    list->addTempFilesToAttach({recorded});
    list->addImageAttachment(filledImage(Qt::red, QSize(10, 10)));
    ASSERT_TRUE(pastesWritten());
    const QString pasted = list->attachmentFiles().last();
    // Created after the additions, so it counts the three removals alone.
    QSignalSpy changed(list.get(), &AttachmentPreviewListWidget::changed);

    struct Case
    {
        QString path;
        bool deleted;
    };
    for (const Case &c : {Case{mine, false}, Case{recorded, true}, Case{pasted, true}}) {
        SCOPED_TRACE(c.path.toStdString());
        // Looked up afresh for each case because removals shift the rest: once `mine` has gone,
        // `recorded` moves from 1 to 0, and `pasted` follows in the same way.
        const int index = list->attachmentFiles().indexOf(c.path);
        // Has to be fatal, since removeByButton would otherwise index the previews with -1.
        ASSERT_GE(index, 0);
        removeByButton(index);
        EXPECT_FALSE(list->attachmentFiles().contains(c.path));
        EXPECT_EQ(QFile::exists(c.path), !c.deleted);
    }
    EXPECT_EQ(changed.count(), 3);
    EXPECT_TRUE(list->isEmpty());
    EXPECT_TRUE(list->isHidden()) << "removing the last preview hides the list";
}

TEST_F(AttachmentPreviewListTest, DiscardingDeletesOnlyTemporaryFilesAndAListGoneMidPasteLeavesNone)
{
    const QString mine = userFile(QStringLiteral("mine.txt"));
    const QString recorded = userFile(QStringLiteral("recorded.ogg"));
    list->addFilesToAttach({mine});
    list->addTempFilesToAttach({recorded});
    list->addImageAttachment(filledImage(Qt::red, QSize(10, 10)));
    ASSERT_TRUE(pastesWritten());
    const QString pasted = list->attachmentFiles().last();
    QSignalSpy changed(list.get(), &AttachmentPreviewListWidget::changed);
    list->discard();
    EXPECT_TRUE(list->isEmpty());
    EXPECT_TRUE(list->isHidden());
    // Three entries go in one call, yet a single signal is expected.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(QFile::exists(mine));
    EXPECT_FALSE(QFile::exists(recorded));
    EXPECT_FALSE(QFile::exists(pasted));

    // Gone before its paste was written: nothing is left in the folder.
    list->addImageAttachment(filledImage(Qt::blue, QSize(2000, 2000)));
    // Destroyed straight after the request, while four million pixels are still to be encoded, so
    // the list is likely to be gone before the file is complete.
    list.reset();
    // Without this wait an empty folder could merely mean that the job had not got as far as
    // creating its file.
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_TRUE(folderEntries().isEmpty());
}

// The three blocks build on each other: the link of the first must be gone before the second makes
// a real folder, and the third relies on that folder being private already, so that its refusal
// can only come from the file.
TEST_F(AttachmentPreviewListTest, PastesAreRefusedWhereAnotherUserCouldInterfere)
{
    const QString folder = TemporaryAttachmentFiles::folder();
    QSignalSpy changed(list.get(), &AttachmentPreviewListWidget::changed);

    {
        // The folder replaced by a link to a folder elsewhere.
        QTemporaryDir elsewhere;
        // Only the parent is made. SetUp removed the folder itself, and its name must be free for
        // the link.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).absolutePath()));
        ASSERT_TRUE(QFile::link(elsewhere.path(), folder));
        testkit::LogCapture log;
        list->addImageAttachment(filledImage(Qt::red, QSize(4, 4)));
        list->addTextAttachment(QStringLiteral("secret"));
        ASSERT_TRUE(pastesWritten());
        EXPECT_TRUE(log.containsSubstring(QStringLiteral("Failed to create temporary directory")));
        // The log shows that the pastes were refused; the untouched target shows that nothing got
        // through the link first.
        EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
        // Removes the link, not the folder it points to.
        ASSERT_TRUE(QFile::remove(folder));
    }
    {
        // A folder left open to others is narrowed before use.
        ASSERT_TRUE(QDir().mkpath(folder));
        // Set by an explicit chmod because the mode mkpath gives depends on the umask. 0777 has
        // bits for group and others, so the folder must come out as 0700.
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
        list->addTextAttachment(QStringLiteral("fine"));
        ASSERT_TRUE(pastesWritten());
        EXPECT_EQ(modeOf(folder), mode_t(0700));
        // The one signal belongs to "fine"; the two refused pastes emitted none.
        EXPECT_EQ(changed.count(), 1);
    }
    {
        // A link planted at a file's name is never followed.
        const QString target = files.filePath(QStringLiteral("victim"));
        // The name is made once and passed straight to the opening method, because a save method
        // would build a new name and miss the link.
        const QString link = TemporaryAttachmentFiles::makeTmpFilePathName(QStringLiteral("text"), QStringLiteral("txt"));
        ASSERT_TRUE(QFile::link(target, link));
        testkit::LogCapture log;
        EXPECT_EQ(TemporaryAttachmentFiles::openTmpFileForWriting(link), nullptr);
        EXPECT_TRUE(log.containsSubstring(QStringLiteral("Failed to create temporary file")));
        // The target was never created, so its existence would betray a write through the link.
        EXPECT_FALSE(QFile::exists(target));
    }
    EXPECT_EQ(list->attachmentFiles().size(), 1);
}

// Events go to the viewport, where a scroll area receives its drags. The mime data live on the
// stack and have to outlast the events, which only point to them.
TEST_F(AttachmentPreviewListTest, DropAddsLocalFilesOnceAndDragEnterRefusesWebOnlyData)
{
    const QString one = userFile(QStringLiteral("one.txt"));
    const QString two = userFile(QStringLiteral("two.txt"));
    list->show();

    QMimeData webOnly;
    webOnly.setUrls({QUrl(QStringLiteral("https://example.org/a.png"))});
    QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &webOnly, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &refused);
    EXPECT_FALSE(refused.isAccepted());

    QMimeData mixed;
    mixed.setUrls({QUrl::fromLocalFile(one), QUrl(QStringLiteral("https://example.org/a.png")), QUrl::fromLocalFile(two)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mixed, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());

    QSignalSpy changed(list.get(), &AttachmentPreviewListWidget::changed);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mixed, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &drop);
    // The web address between the two files is passed over without stopping the rest or breaking
    // their order, and both files arrive with one signal.
    EXPECT_EQ(list->attachmentFiles(), (QStringList{one, two}));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(list->previewWidgets().first()->isTemporary());
}

TEST_F(AttachmentPreviewListTest, ThumbnailComesFromTheMetadataParserAndOtherFilesKeepTheIcon)
{
    const QString png = userFile(QStringLiteral("photo.png"), pngBytes(filledImage(QColor(200, 40, 40), QSize(64, 48))));
    const QString pdf = userFile(QStringLiteral("notes.pdf"), QByteArrayLiteral("%PDF-1.4 not really"));
    list->addFilesToAttach({png, pdf});
    AttachmentPreviewWidget *photo = list->previewWidgets().at(0);
    AttachmentPreviewWidget *notes = list->previewWidgets().at(1);
    // No event loop has run since the files were added, so the picture cannot have arrived yet.
    // The placeholder is itself an image, hence the check for non-null.
    EXPECT_TRUE(photo->isPlaceholderShown());
    EXPECT_FALSE(photo->previewImage().isNull());

    ASSERT_TRUE(testkit::waitUntil([&] { return !photo->isPlaceholderShown(); }, 30000));
    const QImage &picture = photo->previewImage();
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(200, 40, 40));
    // The size is in device pixels: 80 by 80 at ratio 1, 160 by 160 at ratio 2.
    EXPECT_EQ(picture.size(), QSize(80, 80) * picture.devicePixelRatio());

    // That something does not happen can only be checked by giving it time, so the loop runs on
    // before the icon is looked at again.
    testkit::processEventsFor(300);
    EXPECT_TRUE(notes->isPlaceholderShown());
    EXPECT_FALSE(notes->previewImage().isNull());
}

TEST_F(AttachmentPreviewListTest, LayoutModesKeepTheOrderAndOnlyFlowAnswersHeightForWidth)
{
    QStringList paths;
    for (int i = 0; i < 6; ++i)
        paths.append(userFile(QStringLiteral("f%1.bin").arg(i)));
    list->addFilesToAttach(paths);
    EXPECT_FALSE(list->hasHeightForWidth());
    EXPECT_TRUE(qobject_cast<QHBoxLayout *>(list->widget()->layout()));

    list->setLayoutMode(AttachmentPreviewListWidget::Flow);
    EXPECT_TRUE(list->hasHeightForWidth());
    EXPECT_TRUE(dynamic_cast<HorizontalFlowLayout *>(list->widget()->layout()));
    // Narrower means more rows.
    testkit::processEventsFor(5);
    const int oneRow = list->heightForWidth(1000);
    // Previews are 80 wide, so six fit into 1000 on one row, but at most two into 200. That makes
    // at least three rows, and the height must grow by more than one preview.
    EXPECT_GT(list->heightForWidth(200), oneRow + list->previewWidgets().first()->sizeHint().height());

    list->setLayoutMode(AttachmentPreviewListWidget::Vertical);
    EXPECT_TRUE(qobject_cast<QVBoxLayout *>(list->widget()->layout()));
    list->setLayoutMode(AttachmentPreviewListWidget::Horizontal);
    QLayout *layout = list->widget()->layout();
    // Fatal, because itemAt gives null beyond the last item and the loop would dereference it.
    ASSERT_EQ(layout->count(), 6);
    // After passing through all three modes the layout must still hold the same widgets in the
    // order of previewWidgets().
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(layout->itemAt(i)->widget(), list->previewWidgets().at(i));
    EXPECT_EQ(list->attachmentFiles(), paths);
    EXPECT_GE(list->minimumSizeHint().height(), list->previewWidgets().first()->sizeHint().height());
}

TEST_F(AttachmentPreviewListTest, RemoveButtonIsARoundButtonInThePreviewsTopRightCorner)
{
    list->addFilesToAttach({userFile(QStringLiteral("x.bin"))});
    const AttachmentPreviewWidget *preview = list->previewWidgets().first();
    const MButton *button = preview->removeButton();
    EXPECT_EQ(preview->sizeHint().width(), 80);
    // QRect::right() is left + width - 1, so a gap of 2 in a preview 80 wide puts the button's
    // last column at 77.
    EXPECT_EQ(button->geometry().right(), 80 - 2 - 1);
    EXPECT_EQ(button->geometry().top(), 2);
    const RemoveAttachmentBtnStyle *style = RemoveAttachmentBtnStyle::global();
    const QMargins padding = style->paddingInDip();
    // A button is round when twice its corner radius equals its full width, here the icon plus the
    // padding on both sides.
    EXPECT_DOUBLE_EQ(style->borderRadiusInDip() * 2, style->iconSizeInDip().width() + padding.left() + padding.right());
    EXPECT_EQ(style->bgColor(button).alpha(), 128);
    EXPECT_EQ(style->iconColor(button), MPalette::instance(button)->text(1));
}

// The check is made from bob's client, so the attachments must have travelled through the server
// and not just into alice's own data.
TEST_F(AttachmentPreviewListTest, SubmittingUploadsTheListedFilesAsAttachmentsOfTheMessage)
{
    ASSERT_TRUE(alice->loginAndWaitForFirstSync());
    bob = std::make_unique<testkit::ClientProfile>(*s_server, QStringLiteral("bob"));
    ASSERT_TRUE(bob->loginAndWaitForFirstSync());
    const qint64 general = testkit::roomIdByName(*alice, QStringLiteral("General"));
    ASSERT_GT(general, 0);
    const qint64 message = testkit::postTextMessage(*alice, general, QStringLiteral("with files"), *bob);
    ASSERT_GT(message, 0);

    const QString report = userFile(QStringLiteral("report.txt"), QByteArrayLiteral("quarterly"));
    list->addFilesToAttach({report});
    list->addImageAttachment(filledImage(Qt::yellow, QSize(16, 16)));
    ASSERT_TRUE(pastesWritten());
    const QString pasted = list->attachmentFiles().last();
    list->submitAttachments(message);
    EXPECT_EQ(list->attachmentFiles().size(), 2) << "the caller clears the list";
    // Clearing while uploads may still be running must not take the pasted file away from them;
    // that file is expected to go only after its upload.
    list->clear();

    ASSERT_TRUE(testkit::waitUntil(
        [&] { return bob->engine()->attachmentEngine()->attachmentsByTextMessageId(message).size() == 2; }, 60000));
    QStringList names;
    for (const Attachment &attachment : bob->engine()->attachmentEngine()->attachmentsByTextMessageId(message))
        names.append(attachment.fileName());
    // Uploads may end in either order. Sorted, "image_" comes before "report.txt" because i
    // precedes r.
    names.sort();
    // Replaces the first six characters with "image_", so the two sides are equal only if the name
    // began that way.
    EXPECT_EQ(names.first(), QStringLiteral("image_") + names.first().mid(6));
    EXPECT_EQ(names.last(), QStringLiteral("report.txt"));
    // Uploaded, the pasted copy goes; the user's own file stays.
    EXPECT_TRUE(testkit::waitUntil([&] { return !QFile::exists(pasted); }, 60000));
    EXPECT_TRUE(QFile::exists(report));
}

} // namespace
