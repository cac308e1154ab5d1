#include "ClientApplicationResources.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPainterPath>

namespace {

// The logo at `size` pixels square, drawn on a 32 by 32 grid.
QImage drawLogo(int size)
{
    constexpr int Size = 32;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(qreal(size) / Size, qreal(size) / Size);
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

} // namespace

QImage ClientApplicationResources::trayBaseImage()
{
    return drawLogo(32);
}

QIcon ClientApplicationResources::applicationIcon()
{
    QIcon icon;
    for (int size : {32, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(drawLogo(size)), QIcon::Normal, QIcon::Off);
    return icon;
}
