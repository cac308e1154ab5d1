#pragma once

#include "impl/ImageDisplayWidget.h"

#include <QImage>

namespace file_viewer_impl {

// A raster picture, kept in premultiplied ARGB; only the exposed parts are transformed
// when painted. A file is read in the background: until it arrives, and when it cannot be
// read, the picture is empty.
class RasterImageDisplayWidget : public ImageDisplayWidget
{
    Q_OBJECT

public:
    RasterImageDisplayWidget(const QString &imageFilePathName, ImageTransformProperties *imageTransformProperties,
                             QWidget *parent);
    RasterImageDisplayWidget(const QImage &image, ImageTransformProperties *imageTransformProperties,
                             QWidget *parent);

    QSize baseImagePixelSize() const override;
    double baseImageDpr() const override;
    const QImage &image() const { return m_image; }
    bool isLoading() const { return m_isLoading; }

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onImageLoaded(const QImage &image);

private:
    void setImage(const QImage &image);

    QImage m_image;
    bool m_isLoading = false;
};

} // namespace file_viewer_impl
