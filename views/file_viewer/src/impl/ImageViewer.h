#pragma once

#include "FileViewer.h"

namespace file_viewer_impl {

class ImageDisplayAreaWidget;
class ImageDisplayWidget;
class ImageTransformProperties;
class ImageViewerActions;
class ImageViewerToolBar;

// A picture file, an SVG drawing or a picture in memory, with its tool bar; opens fitted
// to the display area. Saving writes the picture as it was loaded, untouched by zoom,
// rotation or mirroring.
class ImageViewer : public FileViewer
{
    Q_OBJECT

public:
    ImageViewer(const QString &imageFilePathName, QWidget *parent);
    ImageViewer(const QImage &image, QWidget *parent);

    // All the room a host can give.
    QSize sizeHint() const override;
    FileViewerMediaType mediaType() const override;

    static bool canViewFile(const QString &filePathName);
    // An existing regular file whose suffix names a format Qt reads.
    static bool isRasterImageFile(const QString &filePathName);
    // A file that parses as an SVG drawing, whatever its suffix.
    static bool isSvgImageFile(const QString &filePathName);

    bool isInMemoryImage() const;
    QString imageFilePathName() const;
    // Logged when the file is gone.
    bool checkImageFileExists() const;

    ImageTransformProperties *imageTransformProperties() const { return m_imageTransformProperties; }
    ImageViewerActions *actions() const { return m_actions; }
    ImageViewerToolBar *toolBar() const { return m_toolBar; }
    ImageDisplayAreaWidget *displayArea() const { return m_displayArea; }
    ImageDisplayWidget *displayWidget() const;

public slots:
    void showSaveImageDialog();
    // In the background; `imageSaved` tells the outcome. Onto the picture's own file
    // (by any path to it) nothing is written.
    void saveImageToFile(const QString &filePathName);
    void showImageInFolder();

signals:
    void imageSaved(const QString &filePathName, bool isSaved);

private:
    ImageViewer(QWidget *parent);
    void init(ImageDisplayWidget *displayWidget);

    ImageTransformProperties *m_imageTransformProperties;
    ImageViewerActions *m_actions;
    ImageViewerToolBar *m_toolBar;
    ImageDisplayAreaWidget *m_displayArea = nullptr;
};

} // namespace file_viewer_impl
