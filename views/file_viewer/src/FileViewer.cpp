/*
 * Picks and titles the viewer for a file, asking the image viewer before the media viewer, or for
 * a picture in memory.
 */
#include "FileViewer.h"

#include "impl/ImageViewer.h"
#include "impl/MediaViewer.h"

FileViewer::FileViewer(QWidget *parent)
    : QWidget(parent)
{
}

FileViewer *FileViewer::createInstance(const QString &filePathName, QWidget *parent)
{
    FileViewer *viewer = nullptr;
    if (file_viewer_impl::ImageViewer::canViewFile(filePathName))
        viewer = new file_viewer_impl::ImageViewer(filePathName, parent);
    else if (file_viewer_impl::MediaViewer::canViewFile(filePathName))
        viewer = new file_viewer_impl::MediaViewer(filePathName, parent);
    if (viewer)
        viewer->setWindowTitle(filePathName);
    // Null when neither viewer takes the file, so callers must check; otherwise the parent, if
    // given, owns it.
    return viewer;
}

FileViewer *FileViewer::createInstance(const QImage &image, const QString &name, QWidget *parent)
{
    auto *viewer = new file_viewer_impl::ImageViewer(image, parent);
    viewer->setWindowTitle(name);
    return viewer;
}
