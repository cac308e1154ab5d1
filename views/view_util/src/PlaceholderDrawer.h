#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

// The picture that stands in for a missing user or room picture: up to three characters
// of the name on a pill-shaped tag whose colour follows from the name, the same in every
// run and on every machine. Reentrant.
class PlaceholderDrawer
{
public:
    PlaceholderDrawer() = delete;

    // An image of exactly the size, transparent, with the tag centred on it: the tag as
    // high as the image and at most as wide, over the picture when one is given, else over
    // the name's colour. A negative size is logged and gives a null image.
    static QImage draw(const QString &text, const QSize &imageSize, const QImage &picture = QImage());
    // One of twenty fixed opaque colours, picked by a hash of the text with a fixed seed.
    static QColor tagBgColor(const QString &text);
    // Capitals and digits in order, three at most; when there are fewer than three, the
    // first characters of up to three words instead.
    static QString abbreviated(const QString &text);
};
