/*
 * Draws an SVG file with a renderer that the widget owns as its child. The size is reported in
 * device pixels, so the drawing goes through the same size and transform handling as a raster
 * picture. A file that cannot be parsed reports an empty size and paints plain white.
 */
#include "impl/SvgImageDisplayWidget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QSvgRenderer>

namespace file_viewer_impl {

SvgImageDisplayWidget::SvgImageDisplayWidget(const QString &imageFilePathName,
                                             ImageTransformProperties *imageTransformProperties, QWidget *parent)
    : ImageDisplayWidget(imageFilePathName, imageTransformProperties, parent)
    , m_renderer(new QSvgRenderer(imageFilePathName, this))
{
    initSizeAndTransform();
}

QSize SvgImageDisplayWidget::baseImagePixelSize() const
{
    if (!m_renderer->isValid())
        return QSize(0, 0);
    const QSize size = m_renderer->defaultSize();
    const double dpr = baseImageDpr();
    // A drawing of 200 x 100 on a screen with ratio 1.5 reports 300 x 150.
    return QSize(qRound(size.width() * dpr), qRound(size.height() * dpr));
}

double SvgImageDisplayWidget::baseImageDpr() const
{
    return devicePixelRatioF();
}

void SvgImageDisplayWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRect(event->rect());
    painter.fillRect(event->rect(), Qt::white);
    if (!m_renderer->isValid())
        return;
    const QTransform transform = logicalTransform();
    painter.setTransform(transform);
    // The widget's rectangle is mapped back into drawing coordinates, so that the painter's
    // transform brings the drawing out exactly over the widget.
    m_renderer->render(&painter, transform.inverted().mapRect(QRectF(rect())));
}

} // namespace file_viewer_impl
