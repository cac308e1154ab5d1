#pragma once

#include "impl/ImageDisplayWidget.h"

class QSvgRenderer;

namespace file_viewer_impl {

// An SVG drawing, rendered through the transform at every paint, sharp at any zoom.
class SvgImageDisplayWidget : public ImageDisplayWidget
{
    Q_OBJECT

public:
    SvgImageDisplayWidget(const QString &imageFilePathName, ImageTransformProperties *imageTransformProperties,
                          QWidget *parent);

    QSize baseImagePixelSize() const override;
    double baseImageDpr() const override;
    QSvgRenderer *renderer() const { return m_renderer; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSvgRenderer *m_renderer;
};

} // namespace file_viewer_impl
