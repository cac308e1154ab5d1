#pragma once

#include <QFuture>
#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QWidget>

class MouseClickWatcherEvent;
class QMimeData;

namespace entity_picture_editor_impl {

class Model;
class ModelEvent;

// The area in which the user chooses the crop: a square frame stays in the middle and
// the user drags the edited picture under it; outside the frame everything is dimmed.
// Keeps the model's crop area (in edited-picture pixels) in step with what is shown
// while the view is resized, the picture dragged, or rotation and zoom change, without
// waiting for the new edited picture. Takes pictures by drop and clipboard, and turns
// pinch gestures into rotation and zoom.
class PictureView : public QWidget
{
    Q_OBJECT

public:
    PictureView(Model *model, QWidget *parent);

    // The picture of clipboard or drop data: its image, the bytes of an image format, or
    // the picture of the first URL's local file, decoded off the GUI thread; a null image
    // when there is none.
    static QFuture<QImage> mimeDataToImage(const QMimeData *data);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

    // The crop frame in view pixels.
    QRect cropAreaRect() const;
    // The size the edited picture will have, predicted from the original, zoom and rotation.
    QSizeF calculateEditedPicturePixelSize() const;
    // The crop area for the displayed picture's top-left at `pos`, held so that the
    // picture covers the frame.
    QRect calculateEditedPictureCropAreaRectWithEditedPictureLocalPos(const QPointF &pos) const;
    const QRectF &pictureDisplayRect() const { return m_pictureDisplayRect; }

    void showContextMenu();
    void copyImageToClipBoard();
    void pasteImageFromClipBoard();

public slots:
    void onModelEvent(const entity_picture_editor_impl::ModelEvent &event);
    void onMousePressedChanged(const MouseClickWatcherEvent &event);
    void onMousePositionChanged(const MouseClickWatcherEvent &event);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // View pixels per original pixel: the unrotated, unzoomed original just covers the frame.
    double scale() const;
    bool hasPicture() const;
    void updatePictureDisplayRectFromEditedPictureCropRect();
    void setModelEditedPictureCropRect(const QRect &rect);
    void onGeometricAdjustmentsChanged(double rotationChange, double zoomRatio);
    void reset();
    bool handlePinch(QEvent *event);

    Model *m_model;
    QRectF m_pictureDisplayRect{0, 0, -1, -1};
    QPoint m_lastMousePosition{0, 0};
};

} // namespace entity_picture_editor_impl
