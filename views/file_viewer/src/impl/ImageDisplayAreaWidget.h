#pragma once

#include "widgets/common/MScrollArea.h"

#include <QPoint>

class QGestureEvent;

namespace file_viewer_impl {

class ImageDisplayWidget;

// The black area around the picture: drags pan it, Ctrl and the wheel or a pinch zoom it
// about the pointer, and while fitting is on it refits the picture on every change and
// resize.
class ImageDisplayAreaWidget : public MScrollArea
{
    Q_OBJECT

public:
    static constexpr double wheelZoomPerAngleUnit = 0.125 / 100;
    static constexpr double fineWheelZoomStep = 0.01;

    ImageDisplayAreaWidget(ImageDisplayWidget *imageDisplayWidget, QWidget *parent);

    ImageDisplayWidget *imageDisplayWidget() const { return m_imageDisplayWidget; }

    // Adds the change to the zoom, rounded to two decimals, keeping the picture's point
    // under the viewport point where it is.
    void changeZoomAtPoint(double change, const QPoint &viewportPoint);
    // The zoom that shows the whole picture in the viewport; turns fitting on.
    void fitWidgetToViewport();
    bool gestureEvent(QGestureEvent *event);

public slots:
    void setStretchingOnEntireViewportEnabled(bool enabled);
    void fitWidgetToViewportIfAutoScalingEnabled();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    ImageDisplayWidget *m_imageDisplayWidget;
    QPoint m_lastMousePosition;
    double m_pinchStartZoomScale = 1.0;
    double m_pinchMaxFactor = 10.0;
    double m_pinchMinFactor = 0.1;
};

} // namespace file_viewer_impl
