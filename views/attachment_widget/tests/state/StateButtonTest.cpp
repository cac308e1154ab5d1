// The round control of a tile in both modes, state by state, and the progress ring over a
// real speed meter.
#include "AttachmentDownloadTaskEngine.h"
#include "AttachmentEngine.h"
#include "Engine.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"
#include "impl/AttachmentDataTransferProgressIndicator.h"
#include "impl/AttachmentStateWatcher.h"
#include "impl/AttachmentStateWidget.h"
#include "misc/DataProcessingSpeedMeter.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"

#include "testkit/AttachmentUploads.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/SharedFilesFixture.h"
#include "testkit/WidgetClick.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace attachment_widget_impl;

namespace {

// Builds the state control in standard and thumbnail mode for attachments put into chosen states,
// and compares what each one shows. Attachments are stored straight into bob's data and download
// tasks are added through downloads(), so no transfer has to run. contentOf turns the current
// widget into a word that the case table can list. The ring's percentage is tested apart, without
// the fixture, on a meter that the test feeds and deletes itself.
class StateButtonTest : public testkit::SharedFilesFixture
{
protected:
    AttachmentDownloadTaskEngine *downloads() const { return bob->engine()->attachmentDownloadTaskEngine(); }

    // The ring is recognised by its type and the buttons by their object name; a control without a
    // current widget gives "nothing", so an empty control can be expected like any other result.
    static QString contentOf(const AttachmentStateWidget &widget)
    {
        QWidget *content = widget.currentWidget();
        if (!content)
            return QStringLiteral("nothing");
        if (qobject_cast<AttachmentDataTransferProgressIndicator *>(content))
            return QStringLiteral("ring");
        return content->objectName();
    }
};

TEST_F(StateButtonTest, ControlFollowsTheStateInBothModes)
{
    QTemporaryDir dir;
    // Writes ten bytes, the size the attachments are stored with, so that a Completed task points
    // to a file that exists.
    const auto existingFile = [&](const QString &name) {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("0123456789");
        return path;
    };
    // One row: the stored state, the extra set-up that runs with the attachment's id, and the
    // expected contentOf in standard and in thumbnail mode.
    struct Case
    {
        const char *what;
        const char *fileName;
        AttachmentState::Value engineState;
        // Tasks and the like, after the attachment is stored.
        std::function<void(qint64)> arrange;
        const char *standard;
        const char *thumbnail;
    };
    const auto none = [](qint64) {};
    const Case cases[] = {
        {"uploading", "a.pdf", AttachmentState::UploadFromClientToServerInProgress, none, "ring", "nothing"},
        {"before the upload", "a.pdf", AttachmentState::Initial, none, "ring", "nothing"},
        {"upload failed", "a.pdf", AttachmentState::UploadFromClientToServerFailed, none, "failed_btn", "failed_btn"},
        {"checksum mismatch", "a.pdf", AttachmentState::ChecksumVerificationOnServerSideMismatch, none, "failed_btn",
         "failed_btn"},
        {"on the server", "a.pdf", AttachmentState::ReadyForDownloadFromServerToClient, none,
         "download_attachment_btn", "download_attachment_btn"},
        {"download paused", "a.pdf", AttachmentState::ReadyForDownloadFromServerToClient,
         [&](qint64 id) {
             const QString path = dir.filePath(QString::number(id));
             // The task starts Active and is then updated to Paused, so the pause arrives as a
             // change to an existing task.
             downloads()->createAttachmentDownloadTask(AttachmentDownloadTask(id, path, AttachmentDownloadTaskState::Active));
             downloads()->updateAttachmentDownloadTask(AttachmentDownloadTask(id, path, AttachmentDownloadTaskState::Paused));
         },
         "ring", "ring"},
        {"downloaded picture", "a.png", AttachmentState::ReadyForDownloadFromServerToClient,
         [&](qint64 id) {
             // The engine state is the same as in "on the server"; the Completed task with its
             // file on disk is what turns the download button into the open button.
             downloads()->createAttachmentDownloadTask(
                 AttachmentDownloadTask(id, existingFile(QStringLiteral("a.png")), AttachmentDownloadTaskState::Completed));
         },
         "open_downloaded_attachment_btn", "nothing"},
        {"downloaded film", "a.mp4", AttachmentState::ReadyForDownloadFromServerToClient,
         [&](qint64 id) {
             downloads()->createAttachmentDownloadTask(
                 AttachmentDownloadTask(id, existingFile(QStringLiteral("a.mp4")), AttachmentDownloadTaskState::Completed));
         },
         "open_downloaded_attachment_btn", "open_downloaded_attachment_btn"},
        {"downloaded file deleted since", "a.mp4", AttachmentState::ReadyForDownloadFromServerToClient,
         [&](qint64 id) {
             // Nothing ever writes gone.mp4, so the task is Completed but its file is absent, and
             // both modes must offer the download again.
             downloads()->createAttachmentDownloadTask(AttachmentDownloadTask(
                 id, dir.filePath(QStringLiteral("gone.mp4")), AttachmentDownloadTaskState::Completed));
         },
         "download_attachment_btn", "download_attachment_btn"},
    };
    testkit::LogCapture log;
    // Raised before each use, so the nine cases get 820001 to 820009 and no task of one case
    // touches the next.
    qint64 id = 820000;
    for (const Case &c : cases) {
        ASSERT_FALSE(
            testkit::storeLocalAttachment(*bob, general, ++id, QString::fromUtf8(c.fileName), 10, c.engineState).isNull());
        c.arrange(id);
        // Declared before the two controls, so they are destroyed first and leave the tile's child
        // list; a tile destroyed earlier would delete these stack objects itself.
        QWidget tile;
        AttachmentStateWatcher *watcher =
            AttachmentStateWatcher::findInParentChainOrCreate(&tile, id, bob->viewContext());
        AttachmentStateWidget standard(id, bob->viewContext(), false, &tile);
        AttachmentStateWidget thumbnail(id, bob->viewContext(), true, &tile);
        testkit::processEventsFor(30);
        // Asks for the state once more after the pending events have run; the controls may follow
        // later, hence the wait below.
        watcher->updateState();
        EXPECT_TRUE(testkit::waitUntil([&] {
            return contentOf(standard) == QString::fromUtf8(c.standard)
                && contentOf(thumbnail) == QString::fromUtf8(c.thumbnail);
        })) << c.what << ": " << contentOf(standard).toStdString() << ", " << contentOf(thumbnail).toStdString();
        // A square of the mode's size whatever it shows.
        EXPECT_EQ(standard.size(), QSize(32, 32)) << c.what;
        EXPECT_EQ(thumbnail.size(), QSize(48, 48)) << c.what;
    }
}

TEST_F(StateButtonTest, IconsAndLookFollowTheMode)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.mp4"));
    {
        // The inner scope closes the file, so its bytes are on disk before the task names it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("0123456789");
    }
    ASSERT_FALSE(testkit::storeLocalAttachment(*bob, general, 821001, QStringLiteral("a.mp4"), 10).isNull());
    downloads()->createAttachmentDownloadTask(AttachmentDownloadTask(821001, path, AttachmentDownloadTaskState::Completed));
    QWidget tile;
    AttachmentStateWidget standard(821001, bob->viewContext(), false, &tile);
    AttachmentStateWidget thumbnail(821001, bob->viewContext(), true, &tile);
    // Read right after construction with no wait: a control must show the proper button from the
    // start. A film is used because its open button appears in both modes, while a picture has
    // none in thumbnail mode.
    auto *standardButton = qobject_cast<MButton *>(standard.currentWidget());
    auto *thumbnailButton = qobject_cast<MButton *>(thumbnail.currentWidget());
    ASSERT_TRUE(standardButton && thumbnailButton);
    EXPECT_EQ(standardButton->icon(), Glyphs::paperClip());
    EXPECT_EQ(thumbnailButton->icon(), Glyphs::circleStart());
    // Icon and padding fill the circle: 20 + 2 x 6 and 44 + 2 x 2.
    EXPECT_EQ(standardButton->buttonStyle()->iconSizeInDip(), QSize(20, 20));
    EXPECT_EQ(thumbnailButton->buttonStyle()->iconSizeInDip(), QSize(44, 44));
    EXPECT_EQ(standardButton->buttonStyle()->iconColor(standardButton), QColor(255, 255, 255));
    // Black with alpha 96 of 255, about 38 percent opaque, so the picture under the button stays
    // visible.
    EXPECT_EQ(thumbnailButton->buttonStyle()->bgColor(thumbnailButton), QColor(0, 0, 0, 96));
    EXPECT_EQ(thumbnail.palette().color(QPalette::Window), QColor(0, 0, 0, 96));
}

TEST_F(StateButtonTest, FailureMarkTakesNoClick)
{
    ASSERT_FALSE(testkit::storeLocalAttachment(*bob, general, 822001, QStringLiteral("a.pdf"), 10,
                                               AttachmentState::UploadFromClientToServerFailed)
                     .isNull());
    QWidget tile;
    AttachmentStateWidget standard(822001, bob->viewContext(), false, &tile);
    QSignalSpy openRequests(bob->viewContext(), &ViewContext::openAttachmentFileRequested);
    testkit::leftClick(standard.currentWidget());
    // Gives a queued reaction time to arrive; without it the two checks below could pass too
    // early.
    testkit::processEventsFor(50);
    EXPECT_TRUE(downloads()->findAttachmentDownloadTaskByAttachmentId(822001).isNull());
    EXPECT_TRUE(openRequests.isEmpty());
}

TEST(ProgressRingTest, DoneOfTotalInWholePercentWithoutDividingByZero)
{
    struct Case
    {
        qint64 done;
        qint64 total;
        int percent;
    };
    // Rounds to the nearest whole: 1 of 3 is 33.3 and gives 33, 2 of 3 is 66.7 and gives 67, 5 of
    // 1000 is 0.5 and gives 1. More done than the total stays at 100. With a total of 0, nothing
    // done is 0 and anything done is 100.
    const Case cases[] = {
        {0, 0, 0}, {1, 0, 100}, {0, 100, 0}, {50, 100, 50}, {1, 3, 33}, {2, 3, 67},
        {100, 100, 100}, {150, 100, 100}, {1, 1000, 0}, {5, 1000, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AttachmentDataTransferProgressIndicator::percentOf(c.done, c.total), c.percent)
            << c.done << " of " << c.total;

    // Over a meter: it follows each report and stops when the meter goes.
    auto *meter = new DataProcessingSpeedMeter();
    AttachmentDataTransferProgressIndicator ring(meter, nullptr);
    EXPECT_EQ(ring.progressPercent(), 0);
    meter->onProgress(0, 0);
    EXPECT_EQ(ring.progressPercent(), 0);
    // The total is still 0 here, so the jump to 100 comes from the zero-total rule and not from a
    // division.
    meter->onProgress(1, 0);
    EXPECT_EQ(ring.progressPercent(), 100);
    meter->onProgress(250, 1000);
    EXPECT_EQ(ring.progressPercent(), 25);
    // The ring must drop its pointer by itself; a kept one would dangle from here on.
    delete meter;
    EXPECT_EQ(ring.speedMeter(), nullptr);
    // Passes both when there is no timer at all and when there is one that has stopped.
    EXPECT_FALSE(ring.animationTimer() && ring.animationTimer()->isActive());
}

} // namespace
