/*
 * Makes the pictures for the codec tests and the measures to judge decoded ones by. Tests encode a
 * generated picture, then compare the result with its source by PSNR or probe single pixels for
 * their colour.
 */
#pragma once

#include <QImage>

#include <cmath>

namespace video_stream_test {

// A smooth moving picture: real work for a codec, and PSNR means something.
inline QImage movingPicture(QSize size, int index, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Each index moves the pattern four pixels to the left. The waves stay within 28 to
            // 228, so no colour value overflows.
            const double fx = double(x + index * 4) / size.width();
            const double fy = double(y) / size.height();
            line[x] = qRgb(int(128 + 100 * std::sin(fx * 6.28)), int(128 + 100 * std::cos(fy * 6.28)),
                           int(128 + 80 * std::sin((fx + fy) * 3.14)));
        }
    }
    return format == QImage::Format_RGB32 ? image : image.convertToFormat(format);
}

// Left half red, right half blue.
inline QImage redBluePicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        // With an odd width the middle column is blue.
        for (int x = 0; x < size.width(); ++x)
            line[x] = x < size.width() / 2 ? qRgb(220, 20, 20) : qRgb(20, 20, 220);
    }
    return image;
}

// The image a must not be empty, and b must be at least as large. A mean squared error of 65 gives
// about 30 dB.
inline double psnr(const QImage &a, const QImage &b)
{
    double squared = 0;
    qint64 count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)}) {
                squared += double(d) * d;
                ++count;
            }
        }
    }
    const double mse = squared / double(count);
    // Equal pictures would divide by zero, so they get a fixed high value.
    return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

// The limits leave room for coding loss around the source colour (220, 20, 20).
inline bool isReddish(QRgb pixel)
{
    return qRed(pixel) > 150 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

inline bool isBluish(QRgb pixel)
{
    return qBlue(pixel) > 150 && qRed(pixel) < 80 && qGreen(pixel) < 80;
}

} // namespace video_stream_test
