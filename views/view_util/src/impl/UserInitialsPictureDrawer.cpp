/*
 * Paints round pictures with a short centred text. userPicture derives the text and the fill from
 * the name and the id, badge takes both from its caller, and circleImage does the painting for the
 * two.
 */
#include "impl/UserInitialsPictureDrawer.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace view_util_impl {

namespace {

// The index comes from the user id modulo the length, so adding, removing or reordering entries
// gives existing users other colours.
constexpr std::array<QRgb, 8> Backgrounds{0x5B8DEF, 0x4CAF7A, 0xE0884A, 0xB36AD8,
                                          0xD95B6E, 0x3FA7B5, 0x8C8F3E, 0x6E7BD9};

QImage circleImage(int side, double devicePixelRatio, const QColor &fill, const QColor &outline, const QString &text,
                   const QColor &textColor)
{
    // A side of zero or less becomes one pixel, since an empty image could not be painted on.
    const int pixels = qMax(1, side);
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the one-pixel outline inside the image: with a side of 40 the
    // circle runs from 0.5 to 39.5 and its stroke from 0 to 40.
    const QRectF circle(0.5, 0.5, pixels - 1.0, pixels - 1.0);
    painter.setPen(outline.isValid() ? QPen(outline, 1.0) : QPen(Qt::NoPen));
    painter.setBrush(fill);
    painter.drawEllipse(circle);
    if (!text.isEmpty()) {
        QFont font;
        // Three or more characters get a smaller font to fit the circle: at 40 pixels "+5" is set
        // at 18 and "+12" at 13, cut from 13.6. The lower limit of 1 is there because Qt accepts
        // only positive pixel sizes.
        font.setPixelSize(qMax(1, int(pixels * (text.size() > 2 ? 0.34 : 0.45))));
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(textColor);
        painter.drawText(circle, Qt::AlignCenter, text);
    }
    painter.end();
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

} // namespace

QImage UserInitialsPictureDrawer::userPicture(qint64 userId, const QString &displayName, int side,
                                              double devicePixelRatio, const QColor &outline)
{
    const QString trimmed = displayName.trimmed();
    // A name that is empty or only spaces gives no letter, which leaves a plain coloured circle.
    const QString initial = trimmed.isEmpty() ? QString() : QString(trimmed.at(0).toUpper());
    // A negative id is negated first, as converting it directly to an unsigned type would give a
    // huge number. Both 10 and -10 give 10 % 8 = 2, the third colour.
    const QColor fill(Backgrounds[size_t(userId < 0 ? -userId : userId) % Backgrounds.size()]);
    return circleImage(side, devicePixelRatio, fill, outline, initial, Qt::white);
}

QImage UserInitialsPictureDrawer::badge(const QString &text, int side, double devicePixelRatio,
                                        const QColor &background, const QColor &textColor)
{
    // The invalid QColor means no outline.
    return circleImage(side, devicePixelRatio, background, QColor(), text, textColor);
}

} // namespace view_util_impl
