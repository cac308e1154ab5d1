/*
 * Paints the room's four activity icons with their user counts into a cached image and copies that
 * image on request. A summary event for this room or a changed setting only drops the image and
 * emits changed; the next render rebuilds it. Sizes are logical, while icons and tags are made in
 * device pixels, so both units meet in the drawing code.
 */
#include "impl/RoomIntercomSummaryIndicator.h"

#include "Model.h"
#include "ModelEvents.h"
#include "RoomPool.h"
#include "drawers/TagDrawer.h"
#include "glyphs/Glyphs.h"
#include "intercom/IntercomState.h"
#include "svg_icon/SvgIcon.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace intercom_view_kit_impl {

namespace {

struct Slot
{
    const SvgIcon &(*icon)();
    const FlatSet<qint64> &(RoomIntercomSummary::*userIds)() const;
    bool green;
};

// The order is the order on screen, from left to right. Receiving, by listening or watching, is
// marked green and sending red.
const Slot Slots[] = {
    {&Glyphs::headphonesFilled, &RoomIntercomSummary::listenInRoomUserIds, true},
    {&Glyphs::microphoneFilled, &RoomIntercomSummary::talkToRoomUserIds, false},
    {&Glyphs::eyeFilled, &RoomIntercomSummary::watchVideoInRoomUserIds, true},
    {&Glyphs::videoCameraFilled, &RoomIntercomSummary::streamVideoToRoomUserIds, false},
};

// Icon edge in device pixels: 16 logical units at a ratio of 1.5 give 24.
int iconPixels(const RoomIntercomSummaryIndicator::DrawContext &context)
{
    return int(std::lround(context.iconSize * context.dpiInfo.m_devicePixelRatio));
}

} // namespace

RoomIntercomSummaryIndicator::RoomIntercomSummaryIndicator(qint64 roomId, Model *model, QObject *parent)
    : QObject(parent)
    , m_roomId(roomId)
    , m_model(model)
{
    connect(model, &Model::modelEvent, this, &RoomIntercomSummaryIndicator::onModelEvent);
    // The room's summary is kept up to date from the moment its runtime room exists.
    model->roomPool()->getOrCreateCRoom(roomId);
}

void RoomIntercomSummaryIndicator::setIndicatorSizeInDip(int size)
{
    if (size == m_indicatorSizeInDip)
        return;
    m_indicatorSizeInDip = size;
    refresh();
}

void RoomIntercomSummaryIndicator::setVerticalCentringEnabled(bool enabled)
{
    if (enabled == m_verticalCentring)
        return;
    m_verticalCentring = enabled;
    refresh();
}

void RoomIntercomSummaryIndicator::refresh()
{
    // The null image is what makes the next render draw again; until then cachedImage returns a
    // null image.
    m_image = QImage();
    emit changed();
}

void RoomIntercomSummaryIndicator::onModelEvent(const ModelEvent &event)
{
    // The type test must come first, as the cast is valid only for this event type.
    if (event.type() == ModelEventType::RoomIntercomSummaryChanged
        && static_cast<const RoomIntercomSummaryChangedModelEvent &>(event).roomId() == m_roomId)
        refresh();
}

QSize RoomIntercomSummaryIndicator::minimumSize(const DpiInfo &dpiInfo) const
{
    const int s = dpiInfo.dipToLogicalY(m_indicatorSizeInDip);
    // Four columns, each an icon plus half of icon and 6 for the overhanging tag: with s 16 that
    // is (11 + 16) * 4 = 108. The height is then 27, or 38 with vertical centring.
    const int width = int(std::lround(((s + 6) * 0.5 + s) * 4));
    const int height = m_verticalCentring ? 2 * s + 6 : s + (s + 6) / 2;
    return QSize(width, height);
}

void RoomIntercomSummaryIndicator::render(QPainter *painter)
{
    const DpiInfo dpiInfo(painter->device());
    const QSize size = minimumSize(dpiInfo);
    // A new ratio needs new pixels even where the logical size stays.
    if (m_image.isNull() || m_image.deviceIndependentSize() != QSizeF(size)
        || m_image.devicePixelRatio() != dpiInfo.m_devicePixelRatio) {
        DrawContext context;
        context.painter = painter;
        context.dpiInfo = dpiInfo;
        context.size = size;
        context.iconSize = dpiInfo.dipToLogicalY(m_indicatorSizeInDip);
        makeImage(&context);
    }
    painter->drawImage(QPoint(0, 0), m_image);
}

void RoomIntercomSummaryIndicator::makeImage(DrawContext *context)
{
    const double ratio = context->dpiInfo.m_devicePixelRatio;
    // The image is allocated in device pixels, so 108 by 27 at ratio 2 becomes 216 by 54. Its
    // ratio is set before the painter is opened, which lets the drawing below use logical
    // coordinates.
    m_image = QImage(int(std::lround(context->size.width() * ratio)), int(std::lround(context->size.height() * ratio)),
                     QImage::Format_ARGB32_Premultiplied);
    m_image.fill(Qt::transparent);
    m_image.setDevicePixelRatio(ratio);
    QPainter painter(&m_image);
    // From here the context points to this local painter instead of the caller's, so it must not
    // be used for drawing after the function returns.
    context->painter = &painter;

    const RoomIntercomSummary summary = m_model->roomPool()->getOrCreateCRoom(m_roomId)->roomIntercomSummary();
    const qint64 myUserId = m_model->myUserId();
    const HslFilter green(0, 0, 0, QColor(52, 110, 0));
    const HslFilter red(0, 0, 0, QColor(161, 18, 0));
    for (const Slot &slot : Slots) {
        const FlatSet<qint64> &userIds = (summary.*slot.userIds)();
        context->icon = &slot.icon();
        // binary_search needs the ids in ascending order.
        context->containsMyUser = std::binary_search(userIds.begin(), userIds.end(), myUserId);
        context->filter = slot.green ? green : red;
        context->count = int(userIds.size());
        drawIcon(*context);
        // The shifts add up: a width of 108 puts the icons at 0, 27, 54 and 81.
        painter.translate(context->size.width() / 4.0, 0);
    }
}

// An icon has three looks: tinted when my user takes part, plain when only others do, and nearly
// transparent with no tag when nobody does.
void RoomIntercomSummaryIndicator::drawIcon(const DrawContext &context)
{
    QPainter *painter = context.painter;
    painter->save();
    const int p = iconPixels(context);
    QImage image = context.icon->toImage(QSize(p, p), Qt::IgnoreAspectRatio);
    image.setDevicePixelRatio(context.dpiInfo.m_devicePixelRatio);
    if (context.containsMyUser)
        context.filter.apply(&image);
    else if (context.count == 0)
        painter->setOpacity(0.1);
    // Starting half an icon down leaves room above for the tag.
    painter->drawImage(QPoint(0, context.iconSize / 2), image);
    if (context.count > 0)
        drawCountTag(context);
    // Brings back full opacity for the next icon; the column shift was made outside the save and
    // stays.
    painter->restore();
}

void RoomIntercomSummaryIndicator::drawCountTag(const DrawContext &context)
{
    const double ratio = context.dpiInfo.m_devicePixelRatio;
    const int p = iconPixels(context);
    const bool big = p > 20;
    TagDrawer drawer;
    drawer.setHeight(big ? p + 6 : p + 4);
    drawer.setMaxWidth(p + p / 2);
    drawer.setMarginSize(0);
    drawer.setShadowSize(big ? 3 : 2);
    drawer.setStrokeSize(big ? 2 : 1);
    drawer.m_bgColor = QColor(0, 114, 184);
    drawer.setText(QString::number(context.count));
    QImage tag = drawer.toImage();
    const int w = tag.width();
    const int h = tag.height();
    tag.setDevicePixelRatio(ratio);
    // A tag at least as wide as the icon is centred on the icon's right edge; a narrower one moves
    // right until it ends at one and a half icons. With p 16, widths of 20 and 12 give x 6 and 12.
    const int x = std::max(p - w / 2, p + p / 2 - w);
    // A tag about as high as the icon or higher starts at the very top.
    const int y = p - h > 1 ? (p - h) / 2 : 0;
    // The position was worked out in device pixels, but the painter expects logical units.
    context.painter->drawImage(QPoint(int(std::lround(x / ratio)), int(std::lround(y / ratio))), tag);
}

} // namespace intercom_view_kit_impl
