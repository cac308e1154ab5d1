/*
 * Shows a picture in a scroll area and turns wheel, pinch and drag into zooming and scrolling. The
 * zoom lives in the picture widget's ImageTransformProperties, shared by all paths here. Wheel and
 * pinch go through changeZoomAtPoint(), which stores a scale chosen by hand; fitWidgetToViewport()
 * stores one with automatic scaling on. While that is on, a resize, a new picture or a changed
 * property fits the picture again.
 */
#include "impl/ImageDisplayAreaWidget.h"

#include "impl/ImageDisplayWidget.h"
#include "impl/ImageTransformProperties.h"

#include <QGestureEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QScroller>
#include <QWheelEvent>

#include <cmath>

namespace file_viewer_impl {

ImageDisplayAreaWidget::ImageDisplayAreaWidget(ImageDisplayWidget *imageDisplayWidget, QWidget *parent)
    : MScrollArea(imageDisplayWidget, parent)
    , m_imageDisplayWidget(imageDisplayWidget)
{
    setAlignment(Qt::AlignCenter);
    // The viewport keeps the pinch but no scroller gesture, since dragging is handled by the mouse
    // events below.
    QScroller::ungrabGesture(viewport());
    viewport()->grabGesture(Qt::PinchGesture);
    // Qt no longer clears the background, so paintEvent() has to fill the exposed area itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    connect(imageDisplayWidget->imageTransformProperties(), &ImageTransformProperties::changed, this,
            &ImageDisplayAreaWidget::fitWidgetToViewportIfAutoScalingEnabled);
    // A file's picture arrives later: fit it then.
    connect(imageDisplayWidget, &ImageDisplayWidget::baseImageChanged, this,
            &ImageDisplayAreaWidget::fitWidgetToViewportIfAutoScalingEnabled);
}

void ImageDisplayAreaWidget::changeZoomAtPoint(double change, const QPoint &viewportPoint)
{
    ImageTransformProperties *properties = m_imageDisplayWidget->imageTransformProperties();
    const double oldScale = properties->zoomScale();
    // Two decimals, half away from zero.
    const double newScale = std::round((oldScale + change) * 100.0) / 100.0;
    // A change lost in rounding, such as 1.00 + 0.004, ends here and leaves automatic scaling as
    // it was.
    if (ImageTransformProperties::isSameScale(newScale, oldScale))
        return;
    // Read before the new scale is set, because that can move the picture widget.
    const QPoint content = m_imageDisplayWidget->pos();
    properties->setZoomScale(newScale, true);
    const double factor = properties->zoomScale() / oldScale;
    // Keeps the picture point under the cursor in place. With the cursor at x = 100 and the
    // content at -50, the point is 150 into the content; factor 2 moves it to 300, and scrolling
    // to 200 brings it back to 100. The bars limit the value near the edges.
    horizontalScrollBar()->setValue(qRound((viewportPoint.x() - content.x()) * factor) - viewportPoint.x());
    verticalScrollBar()->setValue(qRound((viewportPoint.y() - content.y()) * factor) - viewportPoint.y());
}

void ImageDisplayAreaWidget::fitWidgetToViewport()
{
    ImageTransformProperties *properties = m_imageDisplayWidget->imageTransformProperties();
    QSize picture = m_imageDisplayWidget->baseImagePixelSize();
    // A transposed picture is shown with its sides swapped, so it is fitted that way.
    if (properties->isTransposed())
        picture.transpose();
    if (picture.width() <= 0 || picture.height() <= 0) {
        // Nothing to fit (yet): the zoom stays; fitting is on for when a picture comes.
        properties->setZoomScale(properties->zoomScale(), false);
        return;
    }
    const double dpr = viewport()->devicePixelRatioF();
    // In device pixels, the unit of the picture's size.
    const QSize target(qRound(viewport()->width() * dpr), qRound(viewport()->height() * dpr));
    const QSize fitted = picture.scaled(target, Qt::KeepAspectRatio);
    // A 4000 x 2000 picture in a 1000 x 800 viewport fits as 1000 x 500, scale 0.25. Smaller
    // pictures are scaled up likewise.
    properties->setZoomScale(double(fitted.width()) / picture.width(), false);
}

void ImageDisplayAreaWidget::setStretchingOnEntireViewportEnabled(bool enabled)
{
    if (enabled) {
        fitWidgetToViewport();
        return;
    }
    ImageTransformProperties *properties = m_imageDisplayWidget->imageTransformProperties();
    // Keeps the present zoom but marks it as set by hand, which ends the fitting.
    properties->setZoomScale(properties->zoomScale(), true);
}

void ImageDisplayAreaWidget::fitWidgetToViewportIfAutoScalingEnabled()
{
    if (m_imageDisplayWidget->imageTransformProperties()->isAutoScaling())
        fitWidgetToViewport();
}

void ImageDisplayAreaWidget::mousePressEvent(QMouseEvent *event)
{
    // Mouse events synthesized from touch are left out here and in the move, so touch does not
    // drag the picture.
    if (event->button() == Qt::LeftButton && event->source() == Qt::MouseEventNotSynthesized)
        m_lastMousePosition = event->position().toPoint();
    MScrollArea::mousePressEvent(event);
}

void ImageDisplayAreaWidget::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) && event->source() == Qt::MouseEventNotSynthesized) {
        const QPoint position = event->position().toPoint();
        const QPoint moved = position - m_lastMousePosition;
        // The bars move against the mouse, so the picture follows it: 10 to the right lowers the
        // value by 10.
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - moved.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() - moved.y());
        m_lastMousePosition = position;
    }
    MScrollArea::mouseMoveEvent(event);
}

void ImageDisplayAreaWidget::wheelEvent(QWheelEvent *event)
{
    if (!event->modifiers().testFlag(Qt::ControlModifier)) {
        MScrollArea::wheelEvent(event);
        return;
    }
    const int delta = event->angleDelta().y();
    // With Shift the step is fixed and only the direction counts; without it the zoom grows with
    // the wheel's angle.
    const double change = event->modifiers().testFlag(Qt::ShiftModifier)
        ? (delta < 0 ? -fineWheelZoomStep : fineWheelZoomStep)
        : delta * wheelZoomPerAngleUnit;
    changeZoomAtPoint(change, event->position().toPoint());
    event->accept();
}

void ImageDisplayAreaWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    for (const QRect &exposed : event->region())
        painter.fillRect(exposed, Qt::black);
}

void ImageDisplayAreaWidget::resizeEvent(QResizeEvent *event)
{
    MScrollArea::resizeEvent(event);
    fitWidgetToViewportIfAutoScalingEnabled();
}

bool ImageDisplayAreaWidget::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Gesture)
        return gestureEvent(static_cast<QGestureEvent *>(event));
    return MScrollArea::viewportEvent(event);
}

bool ImageDisplayAreaWidget::gestureEvent(QGestureEvent *event)
{
    // Each gesture is refused first, and only a pinch is accepted again below.
    for (QGesture *gesture : event->gestures())
        event->ignore(gesture);
    auto *pinch = static_cast<QPinchGesture *>(event->gesture(Qt::PinchGesture));
    if (!pinch)
        return true;
    // Asked first, because scroller() would create one.
    if (QScroller::hasScroller(viewport()))
        QScroller::scroller(viewport())->stop();
    pinch->setGestureCancelPolicy(QGesture::CancelAllInContext);
    event->accept(pinch);
    ImageTransformProperties *properties = m_imageDisplayWidget->imageTransformProperties();
    if (pinch->state() == Qt::GestureStarted) {
        m_pinchStartZoomScale = properties->zoomScale();
        // The limits become factors of the starting scale, so the bounded factor keeps the zoom
        // within its range.
        m_pinchMaxFactor = ImageTransformProperties::maxZoomScale / m_pinchStartZoomScale;
        m_pinchMinFactor = ImageTransformProperties::minZoomScale / m_pinchStartZoomScale;
    }
    if (pinch->changeFlags().testFlag(QPinchGesture::ScaleFactorChanged)) {
        const double factor = qBound(m_pinchMinFactor, pinch->totalScaleFactor(), m_pinchMaxFactor);
        // The total factor counts from the start of the pinch, while changeZoomAtPoint() wants a
        // difference. Started at 2.0 with factor 1.5, the goal is 3.0; at a present 2.8 the change
        // is 0.2.
        changeZoomAtPoint(factor * m_pinchStartZoomScale - properties->zoomScale(),
                          viewport()->mapFromGlobal(pinch->centerPoint()).toPoint());
    }
    return true;
}

} // namespace file_viewer_impl
