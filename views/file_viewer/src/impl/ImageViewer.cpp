/*
 * Builds the picture viewer and carries out its save and folder commands. Each public constructor
 * first creates the shared transform properties, actions and tool bar, then picks a display widget
 * and hands it to init(), which lays out the parts and connects them. Path queries go through the
 * display widget, where an empty path means a picture in memory. Saving checks its source on the
 * calling thread, runs a task on the global pool and reports back through imageSaved.
 */
#include "impl/ImageViewer.h"

#include "desktop/DesktopUtil.h"
#include "impl/ImageDisplayAreaWidget.h"
#include "impl/ImageTransformProperties.h"
#include "impl/ImageViewerActions.h"
#include "impl/ImageViewerToolBar.h"
#include "impl/RasterImageDisplayWidget.h"
#include "impl/SaveImageTask.h"
#include "impl/SvgImageDisplayWidget.h"
#include "palette/MPalette.h"
#include "widgets/base/MPaletteWatcher.h"
#include "widgets/button/MAction.h"

#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

namespace file_viewer_impl {

// The order matters: the actions need the properties, and the tool bar needs both. Members are
// initialised in their declaration order, so the header must keep it too.
ImageViewer::ImageViewer(QWidget *parent)
    : FileViewer(parent)
    , m_imageTransformProperties(new ImageTransformProperties(this))
    , m_actions(new ImageViewerActions(m_imageTransformProperties, this))
    , m_toolBar(new ImageViewerToolBar(m_actions, m_imageTransformProperties, this))
{
}

ImageViewer::ImageViewer(const QString &imageFilePathName, QWidget *parent)
    : ImageViewer(parent)
{
    // The content decides before the suffix does, and whatever does not parse as SVG goes to the
    // raster widget, even an unreadable file.
    if (isSvgImageFile(imageFilePathName))
        init(new SvgImageDisplayWidget(imageFilePathName, m_imageTransformProperties, nullptr));
    else
        init(new RasterImageDisplayWidget(imageFilePathName, m_imageTransformProperties, nullptr));
}

ImageViewer::ImageViewer(const QImage &image, QWidget *parent)
    : ImageViewer(parent)
{
    init(new RasterImageDisplayWidget(image, m_imageTransformProperties, nullptr));
}

void ImageViewer::init(ImageDisplayWidget *displayWidget)
{
    m_displayArea = new ImageDisplayAreaWidget(displayWidget, this);
    // The display widget fixes its own size from the zoom, so the scroll area must not stretch it
    // to the viewport.
    m_displayArea->setWidgetResizable(false);
    // A picture in memory has no file and so no folder to show.
    m_actions->showInFolderAction()->setVisible(!displayWidget->isInMemoryImage());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_displayArea, 1);

    connect(m_actions->saveAsAction(), &QAction::triggered, this, &ImageViewer::showSaveImageDialog);
    connect(m_actions->showInFolderAction(), &QAction::triggered, this, &ImageViewer::showImageInFolder);
    // The toggled signal also fires when code changes the check mark, so the first fitting below
    // and the unchecking after a manual zoom both reach the area; triggered would report only user
    // activation.
    connect(m_actions->fitAction(), &QAction::toggled, m_displayArea,
            &ImageDisplayAreaWidget::setStretchingOnEntireViewportEnabled);
    // The picture opens fitted to the area, once the area has its size.
    QTimer::singleShot(0, this, [this] { m_actions->fitAction()->toggle(); });
}

QSize ImageViewer::sizeHint() const
{
    return QSize(9999, 9999);
}

FileViewerMediaType ImageViewer::mediaType() const
{
    return FileViewerMediaType::Image;
}

bool ImageViewer::canViewFile(const QString &filePathName)
{
    return isSvgImageFile(filePathName) || isRasterImageFile(filePathName);
}

bool ImageViewer::isRasterImageFile(const QString &filePathName)
{
    const QFileInfo info(filePathName);
    // Only the suffix is tested, not the content. Lower case makes "photo.JPG" match the "jpg"
    // that Qt lists.
    return info.isFile() && QImageReader::supportedImageFormats().contains(info.suffix().toLower().toLatin1());
}

bool ImageViewer::isSvgImageFile(const QString &filePathName)
{
    // The whole file is loaded and parsed on the calling thread at each call, which takes time for
    // a large drawing.
    return QSvgRenderer(filePathName).isValid();
}

ImageDisplayWidget *ImageViewer::displayWidget() const
{
    // Valid only after init() has set the display area; the path queries below depend on it.
    return m_displayArea->imageDisplayWidget();
}

bool ImageViewer::isInMemoryImage() const
{
    return displayWidget()->isInMemoryImage();
}

QString ImageViewer::imageFilePathName() const
{
    return displayWidget()->imageFilePathName();
}

bool ImageViewer::checkImageFileExists() const
{
    // A link whose target is gone counts as missing.
    if (QFileInfo::exists(imageFilePathName()))
        return true;
    qCritical().noquote() << "Image file" << imageFilePathName() << "does not exist.";
    return false;
}

void ImageViewer::showSaveImageDialog()
{
    QString folder;
    QString name;
    if (isInMemoryImage()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        name = QStringLiteral("image.png");
    } else {
        if (!checkImageFileExists())
            return;
        const QFileInfo file(imageFilePathName());
        folder = file.path();
        name = file.fileName();
    }
    // The dialog has no parent and outlives this call, so it deletes itself once finished, whether
    // accepted or cancelled. Deletion waits for the event loop, so the accepted handler can still
    // read the chosen file.
    auto *dialog = new QFileDialog(nullptr, QString(), QString(), QString());
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDirectory(folder);
    dialog->selectFile(name);
    new MPaletteWatcher(MPalette::instance(this), dialog);
    connect(dialog, &QFileDialog::finished, dialog, &QObject::deleteLater);
    // With the viewer as context, the handler is dropped if the viewer is destroyed while the
    // dialog is open.
    connect(dialog, &QFileDialog::accepted, this, [this, dialog] {
        saveImageToFile(dialog->selectedFiles().value(0));
    });
    // Application-modal, and not waited for.
    dialog->show();
}

void ImageViewer::saveImageToFile(const QString &filePathName)
{
    SaveImageTask *task = nullptr;
    QString failure;
    if (isInMemoryImage()) {
        auto *raster = qobject_cast<RasterImageDisplayWidget *>(displayWidget());
        if (!raster)
            return;
        task = SaveImageTask::writePng(raster->image(), filePathName);
        failure = QStringLiteral("Failed to save image to file:");
    } else {
        if (!checkImageFileExists()) {
            emit imageSaved(filePathName, false);
            return;
        }
        // A link or ".." to the picture's own file is that file: nothing to do.
        const QString target = QFileInfo(filePathName).canonicalFilePath();
        // The canonical path is empty for a file that does not exist yet, so a new name goes on to
        // the copy.
        if (!target.isEmpty() && target == QFileInfo(imageFilePathName()).canonicalFilePath()) {
            emit imageSaved(filePathName, true);
            return;
        }
        task = SaveImageTask::copyFile(imageFilePathName(), filePathName);
        failure = QStringLiteral("Failed to save image as");
    }
    // The result is delivered in the viewer's thread, after this call has returned, so the path
    // and message are captured by value. Connecting before the start keeps a quick task's result
    // from being missed.
    connect(task, &SaveImageTask::done, this, [this, filePathName, failure](bool isSaved) {
        if (!isSaved)
            qCritical().noquote() << failure << filePathName;
        emit imageSaved(filePathName, isSaved);
    }, Qt::QueuedConnection);
    QThreadPool::globalInstance()->start(task);
}

void ImageViewer::showImageInFolder()
{
    if (checkImageFileExists())
        DesktopUtil::openContainingFolder(imageFilePathName());
}

} // namespace file_viewer_impl
