#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSize>

namespace testkit {

// The bytes of an image file of one colour ("PNG", "JPEG", ...), as a server would carry
// a picture.
inline QByteArray encodedImage(const QSize &size, const QColor &color, const char *format = "PNG")
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 95);
    return bytes;
}

// Whether two colours are within a tolerance per channel (lossy formats, smooth scaling).
inline bool isNearColor(const QColor &actual, const QColor &expected, int tolerance = 6)
{
    return qAbs(actual.red() - expected.red()) <= tolerance && qAbs(actual.green() - expected.green()) <= tolerance
        && qAbs(actual.blue() - expected.blue()) <= tolerance && qAbs(actual.alpha() - expected.alpha()) <= tolerance;
}

// The bytes of an image in a file format.
inline QByteArray encodedImage(const QImage &image, const char *format = "PNG")
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// An image read back from its bytes; *format gets the format the reader recognised.
inline QImage decodedImage(const QByteArray &bytes, QByteArray *format = nullptr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    if (format)
        *format = reader.format();
    return reader.read();
}

// A wide picture in strips of red, blue and green whose blue middle is its centre square.
inline QImage stripedImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    const int side = (width - height) / 2;
    painter.fillRect(0, 0, side, height, Qt::red);
    painter.fillRect(side, 0, height, height, Qt::blue);
    painter.fillRect(side + height, 0, side, height, Qt::green);
    return image;
}

// Whether a pixel is clearly blue, after lossy compression and scaling.
inline bool isBluish(QRgb pixel)
{
    return qBlue(pixel) > 200 && qRed(pixel) < 60 && qGreen(pixel) < 60;
}

} // namespace testkit
