/*
 * Gives the views a common accent outline, icons rendered as tags and a size-limited picture
 * decoder. Both drawAccentRect overloads take their pen from accentPen, so a change there alters
 * each accent rectangle drawn through them.
 */
#include "ViewUtil.h"

#include "dpi/DpiInfo.h"
#include "drawers/TagDrawer.h"
#include "impl/TagSizes.h"
#include "palette/MPalette.h"
#include "svg_icon/SvgIcon.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QWidget>

QPen ViewUtil::accentPen(const QWidget *widget)
{
    QPen pen(QBrush(MPalette::instance(widget)->accent().lighter(150)), DpiInfo(widget).dipToLogicalX(2));
    pen.setStyle(Qt::DotLine);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Opens a painter on the widget itself, which Qt allows only during that widget's paint event.
void ViewUtil::drawAccentRect(QWidget *widget, const QMargins &margins)
{
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPen pen = accentPen(widget);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A stroke is centred on its line, so the rectangle moves in by half the pen and shrinks by a
    // whole one. With a pen of 2 and no margins, a 100 x 40 widget gets a 98 x 38 rectangle at (1,
    // 1), whose stroke just reaches the edges.
    const int w = pen.width();
    const int h = w / 2;
    painter.drawRect(QRect(margins.left() + h, margins.top() + h,
                           widget->width() - margins.left() - margins.right() - w,
                           widget->height() - margins.top() - margins.bottom() - w));
}

void ViewUtil::drawAccentRect(QWidget *widget)
{
    drawAccentRect(widget, QMargins());
}

QImage ViewUtil::drawIconTag(int sizeInDip, const SvgIcon &icon, const DpiInfo &dpiInfo)
{
    const QSize logical = dpiInfo.dipToLogicalSize(sizeInDip);
    // Kept as a fraction: 27.5 gives a tag 27 pixels high, while stroke and shadow are computed
    // from 27.5.
    const double height = qMin(logical.width(), logical.height()) * dpiInfo.m_devicePixelRatio;
    TagDrawer drawer;
    drawer.m_bgColor = QColor();
    drawer.m_svgData = icon.data();
    view_util_impl::applyTagHeight(height, &drawer);
    QImage image = drawer.toImage();
    image.setDevicePixelRatio(dpiInfo.m_devicePixelRatio);
    return image;
}

QImage ViewUtil::decodePicture(const QByteArray &data)
{
    if (data.isEmpty())
        return QImage();
    QBuffer buffer;
    // The data must be set before opening, as QBuffer ignores setData while it is open.
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size comes from the picture's header, so an oversized picture is refused before memory
    // for its pixels is allocated. A side of 8192 passes and 8193 does not; a format that cannot
    // tell its size in advance is refused too.
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.width() > MaxDecodedPictureSide || declared.height() > MaxDecodedPictureSide)
        return QImage();
    return reader.read();
}
