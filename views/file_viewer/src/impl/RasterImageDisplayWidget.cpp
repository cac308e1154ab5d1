/*
 * Shows a raster picture that is either handed over ready or loaded by a task on the thread pool.
 * Both ways lead through setImage, which settles the pixel format, and the base class then sets up
 * size and transform. Painting takes the exposed rectangles one by one, maps each back to picture
 * pixels and transforms just that piece.
 */
#include "impl/RasterImageDisplayWidget.h"

#include "impl/ImageTransformProperties.h"
#include "impl/LoadImageFileTask.h"

#include <QPaintEvent>
#include <QPainter>
#include <QThreadPool>

namespace file_viewer_impl {

RasterImageDisplayWidget::RasterImageDisplayWidget(const QString &imageFilePathName,
                                                   ImageTransformProperties *imageTransformProperties,
                                                   QWidget *parent)
    : ImageDisplayWidget(imageFilePathName, imageTransformProperties, parent)
    , m_isLoading(true)
{
    initSizeAndTransform();
    auto *task = new LoadImageFileTask(imageFilePathName);
    // Connected before the start, or a quick load could finish with nobody listening. Being
    // queued, the signal runs onImageLoaded on the widget's own thread and not on the pool's.
    connect(task, &LoadImageFileTask::loaded, this, &RasterImageDisplayWidget::onImageLoaded, Qt::QueuedConnection);
    QThreadPool::globalInstance()->start(task);
}

RasterImageDisplayWidget::RasterImageDisplayWidget(const QImage &image,
                                                   ImageTransformProperties *imageTransformProperties,
                                                   QWidget *parent)
    : ImageDisplayWidget(QString(), imageTransformProperties, parent)
{
    // The picture must be in place first, since the size is taken from it; the loading constructor
    // starts with an empty one and refreshes later.
    setImage(image);
    initSizeAndTransform();
}

void RasterImageDisplayWidget::setImage(const QImage &image)
{
    m_image = image;
    if (!m_image.isNull() && m_image.format() != QImage::Format_ARGB32_Premultiplied)
        m_image.convertTo(QImage::Format_ARGB32_Premultiplied);
}

void RasterImageDisplayWidget::onImageLoaded(const QImage &image)
{
    m_isLoading = false;
    setImage(image);
    refreshSizeAndTransform();
    emit baseImageChanged();
}

QSize RasterImageDisplayWidget::baseImagePixelSize() const
{
    return m_image.size();
}

double RasterImageDisplayWidget::baseImageDpr() const
{
    return m_image.isNull() ? 1.0 : m_image.devicePixelRatio();
}

void RasterImageDisplayWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (m_image.isNull()) {
        painter.fillRect(event->rect(), Qt::white);
        return;
    }
    const double imageDpr = m_image.devicePixelRatio();
    const double widgetDpr = devicePixelRatioF();
    const QTransform logical = logicalTransform();
    // The left factor applies first, then the picture's own pixel ratio is divided out: at a ratio
    // of 2, 200 picture pixels count as 100.
    const QTransform device = imageTransform() * QTransform::fromScale(1.0 / imageDpr, 1.0 / imageDpr);
    bool isInvertible = false;
    const QTransform inverse = logical.inverted(&isInvertible);
    const Qt::TransformationMode mode = imageTransformProperties()->isSmoothScalingEnabled()
        ? Qt::SmoothTransformation
        : Qt::FastTransformation;
    for (QRect exposed : event->region()) {
        // A margin against seams between neighbouring parts.
        exposed = exposed.adjusted(-2, -2, 2, 2).intersected(rect());
        painter.fillRect(exposed, Qt::white);
        if (!isInvertible)
            continue;
        // Rounded outwards so that partly covered pixels are included: at zoom 2, unrotated, an
        // exposed span from 5 to 15 maps to 2.5 to 7.5 and becomes 2 to 8.
        const QRect part = inverse.mapRect(QRectF(exposed)).toAlignedRect().intersected(m_image.rect());
        if (part.isEmpty())
            continue;
        QImage piece = m_image.copy(part);
        piece.setDevicePixelRatio(1.0);
        QImage transformed = piece.transformed(device, mode);
        transformed.setDevicePixelRatio(widgetDpr);
        // QImage::transformed drops the translation, so the position is found separately; mapRect
        // gives the top left even when a rotation has moved another corner there.
        painter.drawImage(logical.mapRect(QRectF(part)).topLeft(), transformed);
    }
}

} // namespace file_viewer_impl
