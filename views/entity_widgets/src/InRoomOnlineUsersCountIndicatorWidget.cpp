/*
 * Draws the count from two watchers, one for the online users and one for the permission to see
 * them. A change in either triggers a refresh, and drawImage then reads both again, so the widget
 * stores no count of its own.
 */
#include "InRoomOnlineUsersCountIndicatorWidget.h"

#include "Model.h"
#include "RoomWatchers.h"
#include "dpi/DpiInfo.h"
#include "drawers/TagDrawer.h"
#include "palette/MPalette.h"
#include "permission_watchers/PermissionStateWatchers.h"

InRoomOnlineUsersCountIndicatorWidget::InRoomOnlineUsersCountIndicatorWidget(qint64 roomId, Model *model,
                                                                             QWidget *parent)
    : AbstractIndicatorWidget(parent)
    , m_inRoomOnlineUsersWatcher(InRoomOnlineUsersWatcher::instance(roomId, model))
    , m_permissionWatcher(
          new UiCanSeeUserPresenceStatusesPermissionWatcher(roomId, model->myUserId(), model->engine(), this))
{
    connect(m_inRoomOnlineUsersWatcher, &InRoomOnlineUsersWatcher::changed, this,
            &InRoomOnlineUsersCountIndicatorWidget::refresh);
    connect(m_permissionWatcher, &PermissionWatcher::changed, this, &InRoomOnlineUsersCountIndicatorWidget::refresh);
    setFixedHeight(DpiInfo(this).dipToLogicalY(22));
}

QImage InRoomOnlineUsersCountIndicatorWidget::drawImage() const
{
    // Checked before the count, so that without the permission the number is not drawn at all.
    if (!m_permissionWatcher->permission().isGranted())
        return QImage();
    const int count = m_inRoomOnlineUsersWatcher->onlineUserIds().size();
    if (count == 0)
        return QImage();
    const double ratio = devicePixelRatioF();
    // From here on sizes are in device pixels: a height of 22 at ratio 2 gives 44, hence a stroke
    // of qRound(44 / 18) = 2 and a shadow of qRound(44 / 12) = 4.
    const double height = this->height() * ratio;
    TagDrawer drawer;
    drawer.setHeight(static_cast<int>(height));
    drawer.m_bgColor = MPalette::instance(this)->isDark() ? QColor(0x2379A4) : QColor(0x3B9AD1);
    drawer.setText(QString::number(count));
    drawer.setStrokeSize(qRound(height / 18));
    drawer.setShadowSize(qRound(height / 12));
    QImage image = drawer.toImage();
    // Makes the image paint at logical size. Its width() still counts device pixels, so the
    // division below turns 60 pixels at ratio 2 into a widget width of 30.
    image.setDevicePixelRatio(ratio);
    // The badge's width follows the number; drawImage runs while painting, so the new
    // width takes effect with the next layout pass.
    const_cast<InRoomOnlineUsersCountIndicatorWidget *>(this)->setFixedWidth(qRound(image.width() / ratio));
    return image;
}
