#pragma once

#include <QByteArray>
#include <QImage>
#include <QMargins>
#include <QPen>

class DpiInfo;
class SvgIcon;
class QWidget;

// Drawing helpers shared by the views.
class ViewUtil
{
public:
    ViewUtil() = delete;

    // The one look of an accent: a dotted, round-capped line two dip wide in the
    // widget's accent colour, lightened.
    static QPen accentPen(const QWidget *widget);
    // The accent rectangle inside the widget less the margins, inset by half the pen.
    static void drawAccentRect(QWidget *widget, const QMargins &margins);
    static void drawAccentRect(QWidget *widget);

    // An icon as a tag without background colour, as high as the smaller side of the
    // square of the size in dip on the device, with the device's ratio set on it.
    static QImage drawIconTag(int sizeInDip, const SvgIcon &icon, const DpiInfo &dpiInfo);

    // Picture bytes from the server, decoded in the format the data names. Pictures that
    // declare a side above MaxDecodedPictureSide, and undecodable data, give a null image.
    static constexpr int MaxDecodedPictureSide = 8192;
    static QImage decodePicture(const QByteArray &data);
};
