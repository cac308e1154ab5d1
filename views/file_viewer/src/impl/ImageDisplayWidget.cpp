/*
 * Turns the shared zoom, rotation and flips into a widget size and a matrix for drawing the
 * picture. Each change signal runs refreshSizeAndTransform(), which sets the fixed size, stores
 * the new matrix and asks for a repaint. The picture's own size and pixel ratio come from the
 * subclass through virtual calls.
 */
#include "impl/ImageDisplayWidget.h"

#include "impl/ImageTransformProperties.h"

namespace file_viewer_impl {

ImageDisplayWidget::ImageDisplayWidget(const QString &imageFilePathName,
                                       ImageTransformProperties *imageTransformProperties, QWidget *parent)
    : QWidget(parent)
    , m_imageFilePathName(imageFilePathName)
    , m_imageTransformProperties(imageTransformProperties)
{
    setAutoFillBackground(false);
    // Every pixel is painted here.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The size is not set here, because the subclass that knows the picture is not constructed
    // yet; it calls initSizeAndTransform() itself.
    connect(imageTransformProperties, &ImageTransformProperties::changed, this,
            &ImageDisplayWidget::refreshSizeAndTransform);
}

QSize ImageDisplayWidget::sizeHint() const
{
    const QSize base = baseImagePixelSize();
    const double imageDpr = baseImageDpr();
    const double widgetDpr = devicePixelRatioF();
    // For 300 x 200 pixels with an image ratio of 1 and a widget ratio of 1.5, this gives 200 x
    // 133.
    const int w = qRound(qRound(base.width() / imageDpr) / widgetDpr);
    const int h = qRound(qRound(base.height() / imageDpr) / widgetDpr);
    return m_imageTransformProperties->isTransposed() ? QSize(h, w) : QSize(w, h);
}

QTransform ImageDisplayWidget::makeTransform() const
{
    const QSize base = baseImagePixelSize();
    const double w = base.width();
    const double h = base.height();
    if (w <= 0 || h <= 0)
        return QTransform();
    const ImageTransformProperties *p = m_imageTransformProperties;
    const double zoom = p->zoomScale();
    QSizeF scaled(qRound(w * zoom), qRound(h * zoom));
    if (p->isTransposed())
        scaled.transpose();
    QTransform rotation;
    // Qt turns clockwise for positive angles, while the stored angle grows to the left.
    rotation.rotate(-p->rotationAngle());
    // The leftmost factor applies first: centre on the origin, flip and scale, turn, then move to
    // the middle of the turned box. A 400 x 200 picture at zoom 0.5 and 90 degrees has its centre
    // at (50, 100).
    return QTransform::fromTranslate(-w / 2, -h / 2)
        * QTransform::fromScale(p->isFlippedHorizontally() ? -zoom : zoom, p->isFlippedVertically() ? -zoom : zoom)
        * rotation * QTransform::fromTranslate(scaled.width() / 2, scaled.height() / 2);
}

QTransform ImageDisplayWidget::logicalTransform() const
{
    const double scale = 1.0 / (baseImageDpr() * devicePixelRatioF());
    return m_imageTransform * QTransform::fromScale(scale, scale);
}

void ImageDisplayWidget::refreshSizeAndTransform()
{
    const ImageTransformProperties *p = m_imageTransformProperties;
    if (p->isAutoScaling()) {
        // A 400 x 200 picture in an 800 x 600 parent becomes 800 x 300. This size ignores the
        // stored zoom but makeTransform() uses it, so the two agree only while that zoom is the
        // fitting one.
        QSize base = baseImagePixelSize();
        if (p->isTransposed())
            base.transpose();
        // QSize::scaled gives an empty size the whole target: no picture takes no room.
        setFixedSize(base.isEmpty() ? QSize(0, 0)
                                    : base.scaled(parentWidget() ? parentWidget()->size() : size(),
                                                  Qt::KeepAspectRatio));
    } else {
        const QSize hint = sizeHint();
        setFixedSize(qRound(hint.width() * p->zoomScale()), qRound(hint.height() * p->zoomScale()));
    }
    m_imageTransform = makeTransform();
    update();
}

void ImageDisplayWidget::initSizeAndTransform()
{
    setFixedSize(sizeHint());
    m_imageTransform = makeTransform();
}

} // namespace file_viewer_impl
