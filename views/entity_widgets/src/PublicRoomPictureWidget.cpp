/*
 * Asks the room picture cache for the picture at each paint instead of holding an image. A new
 * size or padding requests the matching picture at once and then schedules the repaint.
 */
#include "PublicRoomPictureWidget.h"

#include "RoomPictureCache.h"
#include "dpi/DpiInfo.h"
#include "image/PainterUtil.h"

PublicRoomPictureWidget::PublicRoomPictureWidget(qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
{
    connect(RoomPictureCache::instance(m_viewContext), &RoomPictureCache::roomPictureChanged, this,
            [this](qint64 roomId) {
                if (roomId == m_roomId)
                    update();
            });
}

void PublicRoomPictureWidget::setPaddingInDip(int padding)
{
    if (padding == m_paddingInDip)
        return;
    m_paddingInDip = padding;
    // The result is dropped on purpose: the call has the cache start on the new size before the
    // paint needs it.
    getRoomImageFromCache();
    update();
}

QImage PublicRoomPictureWidget::getRoomImageFromCache() const
{
    const QMargins padding = DpiInfo(this).dipToLogicalMargins(m_paddingInDip);
    const QSize size = rect().marginsRemoved(padding).size();
    // The radius comes from the whole widget, not the padded area: a 40 x 40 widget with margins
    // of 4 asks for a 32 x 32 picture with radius 20.
    return RoomPictureCache::instance(m_viewContext)
        ->roomPicture(m_roomId, size, qMin(width(), height()) / 2.0, devicePixelRatioF());
}

void PublicRoomPictureWidget::paintEvent(QPaintEvent *)
{
    PainterUtil::drawImageInCenter(getRoomImageFromCache(), this);
}

void PublicRoomPictureWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    getRoomImageFromCache();
    update();
}
