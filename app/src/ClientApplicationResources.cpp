#include "ClientApplicationResources.h"

#include <QPainter>
#include <QPainterPath>

QImage ClientApplicationResources::trayBaseImage()
{
    constexpr int Size = 32;
    QImage image(Size, Size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A rounded tile in the brand blue with a white ring: the "O" of the name.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1E, 0x6F, 0xD9));
    painter.drawRoundedRect(QRectF(1, 1, Size - 2, Size - 2), 7, 7);
    QPainterPath ring;
    ring.addEllipse(QPointF(Size / 2.0, Size / 2.0), 10, 10);
    ring.addEllipse(QPointF(Size / 2.0, Size / 2.0), 5.5, 5.5);
    painter.setBrush(Qt::white);
    painter.drawPath(ring);
    return image;
}
