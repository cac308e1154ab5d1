#pragma once

#include <QWidget>

namespace file_viewer_impl {

class ImageTransformProperties;
class ImageViewerActions;
class ImageViewerToolBarButton;

// The row above the picture: save and folder | zoom out, the zoom in percent (a click
// resets it), zoom in | rotations | flips | fit.
class ImageViewerToolBar : public QWidget
{
    Q_OBJECT

public:
    ImageViewerToolBar(ImageViewerActions *actions, ImageTransformProperties *imageTransformProperties,
                       QWidget *parent);

    ImageViewerToolBarButton *resetZoomButton() const { return m_resetZoomButton; }

private slots:
    void updateResetZoomBtnText();

private:
    ImageTransformProperties *m_imageTransformProperties;
    ImageViewerToolBarButton *m_resetZoomButton;
};

} // namespace file_viewer_impl
