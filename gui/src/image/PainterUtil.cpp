/*
 * Paints hairline edges, centred images and fitted text, converting device sizes to logical units
 * first. The edge routine takes its rectangle from the painter's viewport, so a caller outlines
 * part of a device by setting the viewport beforehand. A painter passed in gets its settings back
 * afterwards.
 */
#include "image/PainterUtil.h"

#include "typography/FontUtil.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>

void PainterUtil::drawOnePhysicalPixelEdges(const QColor &color, Qt::Edges edges, QPainter *painter)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    // With the view transform on, the coordinates below would be mapped through the viewport a
    // second time; switched off, the viewport only names the rectangle to outline.
    painter->setViewTransformEnabled(false);
    const double ratio = painter->device()->devicePixelRatio();
    const double w = 1.0 / ratio;
    QPen pen(color, w, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter->setPen(pen);
    // Images and pixmaps report their viewport in physical pixels, widgets in logical ones.
    const int type = painter->device()->devType();
    const double toLogical = (type == QInternal::Image || type == QInternal::Pixmap) ? ratio : 1.0;
    const QRect viewport = painter->viewport();
    // Half a line width inwards centres the line on the outermost pixels. For an image at ratio 2
    // with a viewport 200 pixels wide, w is 0.5, x0 is 0.25 and the right edge lies at 99.75.
    const double x0 = viewport.left() / toLogical + w / 2;
    const double y0 = viewport.top() / toLogical + w / 2;
    const double width = viewport.width() / toLogical - w;
    const double height = viewport.height() / toLogical - w;
    if (edges & Qt::TopEdge)
        painter->drawLine(QPointF(x0, y0), QPointF(x0 + width, y0));
    if (edges & Qt::LeftEdge)
        painter->drawLine(QPointF(x0, y0), QPointF(x0, y0 + height));
    if (edges & Qt::RightEdge)
        painter->drawLine(QPointF(x0 + width, y0), QPointF(x0 + width, y0 + height));
    if (edges & Qt::BottomEdge)
        painter->drawLine(QPointF(x0, y0 + height), QPointF(x0 + width, y0 + height));
    painter->restore();
}

void PainterUtil::drawOnePhysicalPixelEdges(const QColor &color, QPainter *painter)
{
    drawOnePhysicalPixelEdges(color, Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge, painter);
}

void PainterUtil::drawImageInCenter(const QImage &image, QPainter *painter)
{
    // Images and pixmaps measure themselves in physical pixels, widgets in logical ones.
    const QPaintDevice *device = painter->device();
    const int type = device->devType();
    const double toLogical = (type == QInternal::Image || type == QInternal::Pixmap) ? device->devicePixelRatio() : 1.0;
    const double deviceWidth = device->width() / toLogical;
    const double deviceHeight = device->height() / toLogical;
    const double imageWidth = image.width() / image.devicePixelRatio();
    const double imageHeight = image.height() / image.devicePixelRatio();
    // A 64-pixel image at ratio 2 counts as 32, so it starts at 34 on a device 100 wide. A larger
    // image gets a negative offset.
    painter->drawImage(QPoint(qRound((deviceWidth - imageWidth) * 0.5), qRound((deviceHeight - imageHeight) * 0.5)),
                       image);
}

void PainterUtil::drawImageInCenter(const QImage &image, QPaintDevice *device)
{
    QPainter painter(device);
    drawImageInCenter(image, &painter);
    painter.end();
}

void PainterUtil::drawResponsiveText(const QRect &rect, int flags, const QString &text, QPainter *painter)
{
    if (rect.right() - rect.left() <= 8 || rect.bottom() - rect.top() <= 8)
        return;
    QFont font = painter->font();
    double pointSize = FontUtil::pxToPt(rect.height() + 8, QFontMetrics(font).fontDpi());
    font.setPointSizeF(pointSize);
    const QRect first = QFontMetrics(font).boundingRect(rect, flags, text);
    // The worse overshoot decides: text measuring 150 x 30 in a 100 x 20 rectangle gives 1.5, so
    // 21 points become 14. The floor of 1.0 keeps text that already fits from growing.
    const double shrink = std::max({1.0, static_cast<double>(first.width()) / rect.width(),
                                    static_cast<double>(first.height()) / rect.height()});
    pointSize /= shrink;
    font.setPointSizeF(pointSize);
    // Text does not scale exactly with its point size, so up to ten half-point steps take off the
    // remaining overshoot. After the tenth the text is drawn even if it is still too large.
    for (int i = 0; i < 10; ++i) {
        const QRect bounds = QFontMetrics(font).boundingRect(rect, flags, text);
        if (rect.width() >= bounds.width() && rect.height() >= bounds.height())
            break;
        if (pointSize - 0.5 <= 0)
            break; // a point size cannot go lower
        pointSize -= 0.5;
        font.setPointSizeF(pointSize);
    }
    const QFont saved = painter->font();
    painter->setFont(font);
    painter->drawText(rect, flags, text);
    painter->setFont(saved);
    QFont::cleanup();
}
