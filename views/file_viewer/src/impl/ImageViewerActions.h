#pragma once

#include <QObject>

class MAction;

namespace file_viewer_impl {

class ImageTransformProperties;

// The viewer's commands: save, show in folder, zoom, rotation, mirroring and fitting. The
// zoom, rotation and flip actions drive the transform properties; the others are
// connected by the viewer.
class ImageViewerActions : public QObject
{
    Q_OBJECT

public:
    ImageViewerActions(ImageTransformProperties *imageTransformProperties, QObject *parent);

    MAction *saveAsAction() const { return m_saveAs; }
    MAction *showInFolderAction() const { return m_showInFolder; }
    MAction *zoomOutAction() const { return m_zoomOut; }
    MAction *zoomInAction() const { return m_zoomIn; }
    MAction *resetZoomAction() const { return m_resetZoom; }
    MAction *rotateLeftAction() const { return m_rotateLeft; }
    MAction *rotateRightAction() const { return m_rotateRight; }
    MAction *flipHorizontallyAction() const { return m_flipHorizontally; }
    MAction *flipVerticallyAction() const { return m_flipVertically; }
    // Checkable; checked while the picture is fitted to the display area.
    MAction *fitAction() const { return m_fit; }

private:
    void connectActionsToTransformProperties(ImageTransformProperties *imageTransformProperties);

    MAction *m_saveAs;
    MAction *m_showInFolder;
    MAction *m_zoomOut;
    MAction *m_zoomIn;
    MAction *m_resetZoom;
    MAction *m_rotateLeft;
    MAction *m_rotateRight;
    MAction *m_flipHorizontally;
    MAction *m_flipVertically;
    MAction *m_fit;
};

} // namespace file_viewer_impl
