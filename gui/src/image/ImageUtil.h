#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QString>

class QIODevice;

// Image loading with the stored orientation applied, and image-to-image helpers: crops,
// fitted scaling, rounded corners, opacity, margins, rendered text lines, slices and PNG
// bytes. Every function returns a new value.
class ImageUtil
{
public:
    ImageUtil() = delete;

    // Null on failure; an empty format means detect it.
    static QImage loadWithAutoTransform(QIODevice *device, const QByteArray &format);
    static QImage loadWithAutoTransform(const QString &fileName, const QByteArray &format);
    static QImage loadWithAutoTransform(const QByteArray &data, const QByteArray &format);

    // The largest centred part with width / height equal to the ratio.
    static QImage centerCrop(const QImage &image, double aspectRatio);
    // Cropped to the size's aspect ratio around the centre and scaled to exactly the size.
    static QImage clippedAndScaledToFit(const QImage &image, const QSize &size);
    // Antialiased rounded corners; the radius is in pixels, at most half the shorter side.
    static QImage roundedImage(const QImage &image, double radius);
    static QImage setOpacity(const QImage &image, double opacity);
    static QImage addMargins(const QImage &image, const QMargins &margins);
    static QImage addMargins(const QImage &image, int margin);

    static QImage textLineToImageNoCrop(const QString &text, const QFont &font, const QColor &color,
                                        double devicePixelRatio);
    // The text's ink, cropped to its non-transparent pixels.
    static QImage textLineToImage(const QString &text, const QFont &font, const QColor &color);
    // The text as an image exactly imageHeight pixels high; null for a negative height.
    static QImage textLineToImage(const QString &text, const QFont &font, const QColor &color, int imageHeight);

    // The smallest rectangle holding every non-zero pixel of a premultiplied ARGB32
    // image; null for any other format or an empty image.
    static QRect tightImageRect(const QImage &image);
    static QImage cropSurroundingZeroSpace(const QImage &image);
    // rows x columns equal cells, row by row; remainders at the right and bottom are dropped.
    static QList<QImage> sliced(const QImage &image, int rows, int columns);
    static QByteArray toPngData(const QImage &image);
};
