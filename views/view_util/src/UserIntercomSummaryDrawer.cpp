/*
 * Draws which audio and camera streams link one user to one room, as a row of icons. A fixed table
 * pairs each glyph with the room set that decides whether it is shown; presentSlots filters that
 * table, and both createImage overloads place the remaining slots side by side through
 * createIconImage. All painting is done in device pixels, and the pixel ratio is put on the
 * finished image last, because a ratio set earlier would scale the painter's coordinates.
 */
#include "UserIntercomSummaryDrawer.h"

#include "color/HslFilter.h"
#include "glyphs/Glyphs.h"

#include <QPainter>

// QColor's constructor from an RGB number ignores the alpha byte, so these values without one are
// still opaque.
const QColor UserIntercomSummaryDrawer::colorGreen = QColor(0x008000);
const QColor UserIntercomSummaryDrawer::colorRed = QColor(0xB00000);
const QColor UserIntercomSummaryDrawer::colorDark = QColor(0x003040);

namespace {

// The four slots in drawing order: the glyph, whether it is a sending one (red when
// coloured) and the set of rooms that fills it.
struct SlotKind
{
    // Held as a function and not as an icon, so building the static table loads no glyph; the
    // glyph is fetched when it is drawn.
    const SvgIcon &(*icon)();
    bool isSending;
    const FlatSet<long long> &(UserIntercomSummary::*roomIds)() const;
};

const SlotKind SlotKinds[] = {
    {&Glyphs::headphonesFilled, false, &UserIntercomSummary::roomIdsToReceiveAudioFrom},
    {&Glyphs::microphoneFilled, true, &UserIntercomSummary::roomIdsToStreamAudioTo},
    {&Glyphs::eyeFilled, false, &UserIntercomSummary::roomIdsToReceiveCameraFrom},
    {&Glyphs::videoCameraFilled, true, &UserIntercomSummary::roomIdsToStreamCameraTo},
};

QColor slotColor(const SlotKind &kind, bool isColored)
{
    if (!isColored)
        return UserIntercomSummaryDrawer::colorDark;
    return kind.isSending ? UserIntercomSummaryDrawer::colorRed : UserIntercomSummaryDrawer::colorGreen;
}

} // namespace

UserIntercomSummaryDrawer::UserIntercomSummaryDrawer(qint64 roomId, qint64 userId, qint64 myUserId,
                                                     const UserIntercomSummary &userIntercomSummary)
    : m_roomId(roomId)
    , m_userId(userId)
    , m_myUserId(myUserId)
    , m_userIntercomSummary(userIntercomSummary)
{
}

QList<UserIntercomSummaryDrawer::Slot> UserIntercomSummaryDrawer::presentSlots(bool isColored) const
{
    QList<Slot> present;
    for (const SlotKind &kind : SlotKinds) {
        // The member pointer is called on the drawer's own summary, and the table order becomes
        // the drawing order. The slot keeps the glyph's address, so a glyph function must return a
        // reference to an object that outlives the list.
        if ((m_userIntercomSummary.*kind.roomIds)().contains(m_roomId))
            present.append(Slot{&kind.icon(), slotColor(kind, isColored)});
    }
    return present;
}

QImage UserIntercomSummaryDrawer::createImage(const QSize &size, double devicePixelRatio) const
{
    if (size.width() <= 0 || size.height() <= 0)
        return QImage();
    // Ratios below 1 are raised to 1, so the image never has fewer pixels than the logical size.
    const double ratio = qMax(devicePixelRatio, 1.0);
    // The quarter is an integer division made before scaling: a width of 90 at ratio 1.5 gives 22
    // * 1.5 = 33 pixels an icon in an image 135 wide, so four icons leave 3 transparent pixels at
    // the right.
    const QSize iconSize(qRound((size.width() / 4) * ratio), qRound(size.height() * ratio));
    QImage result(qRound(size.width() * ratio), qRound(size.height() * ratio), QImage::Format_ARGB32_Premultiplied);
    if (result.isNull())
        return result;
    // A new QImage has undefined contents, so it must be cleared; places without an icon stay
    // transparent.
    result.fill(0);
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    int x = 0;
    // Absent slots take no room: x advances only for icons that are drawn, so the same glyph can
    // stand at different places for different users.
    for (const Slot &slot : presentSlots(m_userId == m_myUserId)) {
        painter.drawImage(x, 0, createIconImage(*slot.icon, iconSize, slot.color));
        x += iconSize.width();
    }
    painter.end();
    result.setDevicePixelRatio(ratio);
    return result;
}

QImage UserIntercomSummaryDrawer::createImage(const QSize &size, double devicePixelRatio, bool isColored) const
{
    if (size.width() <= 0 || size.height() <= 0)
        return QImage();
    const double ratio = qMax(devicePixelRatio, 1.0);
    // Here the size is that of one icon and the image grows with their number: three present slots
    // of 20 x 20 at ratio 2 give 120 x 40 pixels.
    const QSize iconSize(qRound(size.width() * ratio), qRound(size.height() * ratio));
    const QList<Slot> present = presentSlots(isColored);
    if (present.isEmpty())
        return QImage();
    QImage result(present.size() * iconSize.width(), iconSize.height(), QImage::Format_ARGB32_Premultiplied);
    if (result.isNull())
        return result;
    result.fill(0);
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int i = 0; i < present.size(); ++i)
        painter.drawImage(i * iconSize.width(), 0, createIconImage(*present.at(i).icon, iconSize, present.at(i).color));
    painter.end();
    result.setDevicePixelRatio(ratio);
    return result;
}

QImage UserIntercomSummaryDrawer::createIconImage(const SvgIcon &icon, const QSize &pixelSize, const QColor &color)
{
    QImage result(pixelSize, QImage::Format_ARGB32_Premultiplied);
    if (result.isNull())
        return result;
    result.fill(0);
    // Two pixels less in each direction leave a one-pixel border for the outline. A side of two
    // pixels or less has no room for a glyph and gives a transparent image.
    const QSize glyphSize(pixelSize.width() - 2, pixelSize.height() - 2);
    if (glyphSize.width() <= 0 || glyphSize.height() <= 0)
        return result;
    // The aspect ratio is ignored, so a glyph is stretched to fill a slot that is not square.
    const QImage white = HslFilter(0, 0, 0, Qt::white).apply(icon.toImage(glyphSize, Qt::IgnoreAspectRatio));
    QPainter painter(&result);
    // Nine white copies at offsets 0 to 2 widen the shape by one pixel in every direction around
    // (1, 1), where the coloured copy then covers the middle. Painting the colour first would hide
    // it under the white.
    for (int i = 0; i <= 2; ++i) {
        for (int j = 0; j <= 2; ++j)
            painter.drawImage(i, j, white);
    }
    painter.drawImage(1, 1, HslFilter(0, 0, 0, color).apply(white));
    return result;
}

QList<QImage> UserIntercomSummaryDrawer::createAllIcons(int size, double devicePixelRatio)
{
    // The ratio is used as given, without the lower limit of createImage: size 16 at 1.5 gives a
    // side of 24.
    const int side = qRound(size * devicePixelRatio);
    const QSize pixelSize(side, side);
    QList<QImage> icons;
    icons.reserve(8);
    // Each kind adds its coloured icon and then its dark one, so kind k has the indexes 2k and 2k
    // + 1; callers that pick by index depend on this order.
    for (const SlotKind &kind : SlotKinds) {
        icons.append(createIconImage(kind.icon(), pixelSize, slotColor(kind, true)));
        icons.append(createIconImage(kind.icon(), pixelSize, colorDark));
    }
    return icons;
}
