// The image viewer window: its tool bar and fit action, the save dialog, and saving, which
// never harms the picture's own file and replaces a target in one step.
#include "FileViewer.h"
#include "impl/ImageDisplayAreaWidget.h"
#include "impl/ImageTransformProperties.h"
#include "impl/ImageViewer.h"
#include "impl/ImageViewerActions.h"
#include "impl/ImageViewerToolBar.h"
#include "impl/ImageViewerToolBarButton.h"
#include "impl/RasterImageDisplayWidget.h"
#include "impl/SvgImageDisplayWidget.h"
#include "widgets/button/MAction.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace file_viewer_impl;

namespace {

// A file that cannot be opened yields the text "<missing>" instead of an empty array, so a
// comparison with expected bytes fails visibly and absence is not mistaken for an empty file.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// True only if the file opened and took every byte. The QFile is closed as it goes out of scope,
// so the bytes are in the file when the caller goes on.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

class ImageViewerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Twice as wide as high and wider than the 600 x 400 window of openFile, so fitting has to
        // shrink it: 600 / 800 allows a scale of 0.75 at most.
        QImage picture(800, 400, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        pictureFile = dir.filePath(QStringLiteral("picture.png"));
        ASSERT_TRUE(picture.save(pictureFile, "PNG"));
        // The encoded bytes are kept, not the pixels, because the saving tests compare files byte
        // for byte.
        pictureBytes = readFile(pictureFile);
    }

    // A viewer of the file in a 600 x 400 window, once its picture is fitted.
    std::unique_ptr<ImageViewer> openFile(const QString &path)
    {
        std::unique_ptr<ImageViewer> viewer(new ImageViewer(path, nullptr));
        viewer->resize(600, 400);
        viewer->show();
        // Both conditions are needed: the fit action also becomes checked for a picture that
        // cannot be read, as the last test shows, and only a loaded one has a base size that is
        // not empty.
        const bool fitted = testkit::waitUntil([&] {
            return viewer->actions()->fitAction()->isChecked()
                && !viewer->displayWidget()->baseImagePixelSize().isEmpty();
        });
        // An ASSERT macro returns without a value and cannot be used in a function that returns
        // one. After a timeout the failure is recorded and the test still gets its viewer.
        EXPECT_TRUE(fitted);
        return viewer;
    }

    // Saves and waits for the outcome.
    bool save(ImageViewer &viewer, const QString &target)
    {
        // The spy has to exist before the save starts, or a signal emitted during the call itself
        // would be missed.
        QSignalSpy saved(&viewer, &ImageViewer::imageSaved);
        viewer.saveImageToFile(target);
        if (!testkit::waitUntil([&] { return !saved.isEmpty(); }))
            return false;
        // The second argument of the signal is the success flag. A timeout gives false as well, so
        // tests of a failing save also check the log.
        return saved.at(0).at(1).toBool();
    }

    // Looks through the top-level windows for a visible file dialog. Hidden ones are skipped, so
    // null also means that a dialog has been closed even if its object still exists.
    static QFileDialog *openDialog()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QFileDialog *>(widget); dialog && dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

    // Each test gets a new fixture and with it a new folder, which is removed with its files when
    // the fixture is destroyed.
    QTemporaryDir dir;
    QString pictureFile;
    QByteArray pictureBytes;
};

TEST_F(ImageViewerTest, OpensFittedAndAZoomStepLeavesFitting)
{
    auto viewer = openFile(pictureFile);
    ImageTransformProperties *properties = viewer->imageTransformProperties();
    EXPECT_TRUE(properties->isAutoScaling());
    const double fitted = properties->zoomScale();
    EXPECT_LT(fitted, 1.0);
    ImageViewerToolBarButton *percent = viewer->toolBar()->resetZoomButton();
    // The button shows the rounded percentage of the current scale, so a scale of 0.75 would read
    // "75%".
    EXPECT_EQ(percent->text(), QString::number(std::lround(fitted * 100)) + QLatin1Char('%'));
    EXPECT_EQ(percent->toolTip(), QStringLiteral("Reset zoom"));

    viewer->actions()->zoomInAction()->trigger();
    EXPECT_FALSE(viewer->actions()->fitAction()->isChecked());
    EXPECT_FALSE(properties->isAutoScaling());
    EXPECT_GT(properties->zoomScale(), fitted);

    struct Case
    {
        double zoom;
        const char *text;
    };
    // 0.125 is exact in binary and gives 12.5, which has to round up to 13, so cutting off the
    // fraction would fail here.
    for (const Case &c : {Case{0.125, "13%"}, Case{1.0, "100%"}, Case{2.5, "250%"}, Case{0.1, "10%"}}) {
        properties->setZoomScale(c.zoom);
        EXPECT_EQ(percent->text(), QString::fromLatin1(c.text)) << c.zoom;
    }
    // The percentage resets the zoom.
    viewer->actions()->fitAction()->setChecked(true);
    // The loop left a fixed zoom of 0.1, so fitting is switched on again first; otherwise the
    // click below could not show that it ends fitting.
    ASSERT_TRUE(properties->isAutoScaling());
    percent->click();
    EXPECT_DOUBLE_EQ(properties->zoomScale(), 1.0);
    EXPECT_FALSE(viewer->actions()->fitAction()->isChecked());
}

TEST_F(ImageViewerTest, ActionsCarryTheirTextsAndIcons)
{
    auto viewer = openFile(pictureFile);
    ImageViewerActions *actions = viewer->actions();
    struct Case
    {
        MAction *action;
        const char *text;
    };
    const Case cases[] = {
        {actions->saveAsAction(), "Save as..."},
        {actions->showInFolderAction(), "Show in folder"},
        {actions->zoomOutAction(), "Zoom out"},
        {actions->zoomInAction(), "Zoom in"},
        {actions->resetZoomAction(), "Reset zoom"},
        {actions->rotateLeftAction(), "Rotate 90 deegrees conterclockwise"},
        {actions->rotateRightAction(), "Rotate 90 deegrees clockwise"},
        {actions->flipHorizontallyAction(), "Flip image horizontally"},
        {actions->flipVerticallyAction(), "Flip image vertically"},
        {actions->fitAction(), "Fit image to display area"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.action->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(c.action->toolTip(), QString::fromUtf8(c.text));
        EXPECT_TRUE(c.action->shortcut().isEmpty()) << c.text;
        // Every icon but reset's draws something.
        EXPECT_EQ(c.action->svgIcon().isNull(), c.action == actions->resetZoomAction()) << c.text;
    }
    // The picture has a file to show; the in-memory test expects the opposite.
    EXPECT_TRUE(actions->showInFolderAction()->isVisible());
    EXPECT_EQ(viewer->mediaType(), FileViewerMediaType::Image);
    EXPECT_EQ(viewer->sizeHint(), QSize(9999, 9999));
}

TEST_F(ImageViewerTest, SavingWritesTheFileAsLoadedAndReplacesAnotherFile)
{
    auto viewer = openFile(pictureFile);
    // Turning and flipping affect only the view: both saves below must still give the bytes of the
    // loaded file.
    viewer->imageTransformProperties()->rotateLeft();
    viewer->imageTransformProperties()->flipVertically();
    const QString other = dir.filePath(QStringLiteral("other.png"));
    ASSERT_TRUE(writeFile(other, "an older file"));
    ASSERT_TRUE(save(*viewer, other));
    EXPECT_EQ(readFile(other), pictureBytes);
    const QString fresh = dir.filePath(QStringLiteral("fresh.png"));
    ASSERT_TRUE(save(*viewer, fresh));
    EXPECT_EQ(readFile(fresh), pictureBytes);
}

TEST_F(ImageViewerTest, SavingOntoItsOwnFileByAnyPathChangesNothing)
{
    auto viewer = openFile(pictureFile);
    const QString link = dir.filePath(QStringLiteral("link.png"));
    ASSERT_TRUE(QFile::link(pictureFile, link));
    // The folder has to exist, since the file system may resolve "sub/.." by walking through it.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QString dotted = dir.path() + QStringLiteral("/sub/../picture.png");
    // The time reveals a rewrite with identical bytes, which comparing the contents would not.
    const QDateTime modified = QFileInfo(pictureFile).lastModified();
    for (const QString &target : {pictureFile, link, dotted}) {
        EXPECT_TRUE(save(*viewer, target)) << target.toStdString();
        EXPECT_EQ(readFile(pictureFile), pictureBytes) << target.toStdString();
        EXPECT_EQ(QFileInfo(pictureFile).lastModified(), modified) << target.toStdString();
    }
    // Replacing the target by a rename would have put an ordinary file in place of the link.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // Nothing was left behind in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System).size(), 2);
}

TEST_F(ImageViewerTest, FailedSaveKeepsTheOldTargetAndMissingSourceSavesNothing)
{
    auto viewer = openFile(pictureFile);
    testkit::LogCapture log;
    // A name so long that no temporary file fits beside it.
    const QString longName = dir.filePath(QString(246, QLatin1Char('x')) + QStringLiteral(".png"));
    ASSERT_TRUE(writeFile(longName, "keep me"));
    EXPECT_FALSE(save(*viewer, longName));
    EXPECT_EQ(readFile(longName), QByteArray("keep me"));
    EXPECT_TRUE(log.anyContains(QStringLiteral("Failed to save image as")));

    const QString other = dir.filePath(QStringLiteral("other.png"));
    ASSERT_TRUE(writeFile(other, "untouched"));
    // The viewer still shows the picture, but saving needs the source file, so it has to fail
    // before it touches the target.
    ASSERT_TRUE(QFile::remove(pictureFile));
    EXPECT_FALSE(save(*viewer, other));
    EXPECT_EQ(readFile(other), QByteArray("untouched"));
    EXPECT_TRUE(log.anyContains(QStringLiteral("does not exist.")));
}

TEST_F(ImageViewerTest, SaveDialogProposesTheFileItself)
{
    auto viewer = openFile(pictureFile);
    viewer->showSaveImageDialog();
    QFileDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(QDir(dialog->directory()).absolutePath(), QDir(dir.path()).absolutePath());
    EXPECT_EQ(QFileInfo(dialog->selectedFiles().value(0)).fileName(), QStringLiteral("picture.png"));
    const QString copy = dir.filePath(QStringLiteral("copy.png"));
    // Created before the dialog is accepted, since the save may start and finish as a result of
    // that.
    QSignalSpy saved(viewer.get(), &ImageViewer::imageSaved);
    dialog->selectFile(copy);
    // accept is protected in QFileDialog, so it is called by name through the meta-object system.
    QMetaObject::invokeMethod(dialog, "accept");
    ASSERT_TRUE(testkit::waitUntil([&] { return !saved.isEmpty(); }));
    EXPECT_EQ(readFile(copy), pictureBytes);
    EXPECT_TRUE(testkit::waitUntil([] { return openDialog() == nullptr; }));
}

TEST_F(ImageViewerTest, InMemoryPictureIsSavedAsPngInThePicturesFolder)
{
    QImage picture(64, 32, QImage::Format_ARGB32);
    picture.fill(Qt::magenta);
    std::unique_ptr<FileViewer> created(FileViewer::createInstance(picture, QStringLiteral("Snapshot"), nullptr));
    // The factory returns the base type; the cast checks that it chose the image viewer for a
    // QImage.
    auto *viewer = qobject_cast<ImageViewer *>(created.get());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Snapshot"));
    EXPECT_TRUE(viewer->isInMemoryImage());
    EXPECT_FALSE(viewer->actions()->showInFolderAction()->isVisible());

    // The test's own home has one.
    ASSERT_TRUE(QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)));
    viewer->showSaveImageDialog();
    QFileDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(QDir(dialog->directory()).absolutePath(),
              QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)).absolutePath());
    EXPECT_EQ(QFileInfo(dialog->selectedFiles().value(0)).fileName(), QStringLiteral("image.png"));
    // Closes the dialog without saving; the save below goes to a target of its own.
    dialog->reject();

    // PNG whatever the name says.
    const QString target = dir.filePath(QStringLiteral("snapshot.jpg"));
    ASSERT_TRUE(save(*viewer, target));
    EXPECT_TRUE(readFile(target).startsWith("\x89PNG"));
    QImage back;
    // The format is named because the suffix .jpg says otherwise.
    ASSERT_TRUE(back.load(target, "PNG"));
    EXPECT_EQ(back.size(), QSize(64, 32));
    // PNG is lossless, so the colour has to come back exactly.
    EXPECT_EQ(back.pixelColor(10, 10), QColor(Qt::magenta));
}

TEST_F(ImageViewerTest, UnreadablePictureShowsAnEmptyViewer)
{
    const QString broken = dir.filePath(QStringLiteral("broken.png"));
    ASSERT_TRUE(writeFile(broken, "not a png"));
    testkit::LogCapture log;
    // openFile is of no use here, as it waits for a base image size that a broken picture never
    // gets.
    std::unique_ptr<ImageViewer> viewer(new ImageViewer(broken, nullptr));
    viewer->resize(600, 400);
    viewer->show();
    auto *raster = qobject_cast<RasterImageDisplayWidget *>(viewer->displayWidget());
    ASSERT_NE(raster, nullptr);
    // Loading has to end before the size is checked, or a size of zero might only mean that the
    // picture is still on its way.
    ASSERT_TRUE(testkit::waitUntil([&] { return !raster->isLoading(); }));
    ASSERT_TRUE(testkit::waitUntil([&] { return viewer->actions()->fitAction()->isChecked(); }));
    EXPECT_EQ(raster->size(), QSize(0, 0));
    // An empty picture offers no ratio to fit, so the zoom is expected to be 1.0.
    EXPECT_DOUBLE_EQ(viewer->imageTransformProperties()->zoomScale(), 1.0);
}

} // namespace
