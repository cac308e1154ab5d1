/*
 * Builds one clickable row with a picture and a name for a given room. The row doesn't open the
 * room itself: it emits clicked() and leaves the action to the receiver. Colours follow the
 * palette through adjustColors().
 */
#include "impl/RoomHistoryWidget.h"

#include "Engine.h"
#include "Model.h"
#include "ModelUtil.h"
#include "PublicRoomPictureWidget.h"
#include "RoomDisplayNameLabel.h"
#include "RoomEngine.h"
#include "StaticUserPictureWidget.h"
#include "User.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"
#include "widgets/base/MouseClickWatcher.h"

#include <QBoxLayout>

namespace navigation_pane_impl {

RoomHistoryWidget::RoomHistoryWidget(ViewContext *viewContext, qint64 roomId, QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
    , m_roomId(roomId)
{
    // Reads m_viewContext and m_roomId, so both have to be set before this call.
    m_picture = createRoomPictureWidget();
    m_name = new RoomDisplayNameLabel(roomId, viewContext, this);

    auto *watcher = new MouseClickWatcher(this);
    watcher->setTargetBackgroundHighlightOnMouseHoverEnabled(true);
    watcher->setTargetBackgroundHighlightOnMouseLeftButtonPressEnabled(true);
    watcher->setMouseOverTargetCursor(Qt::PointingHandCursor);
    // Passes the row itself, so one slot can serve many rows and ask for the room id.
    connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, [this] { emit clicked(this); });

    const DpiInfo dpi(this);
    // Both sides use the vertical scale, which keeps the picture square even if the horizontal
    // scale differs.
    m_picture->setFixedSize(dpi.dipToLogicalY(42), dpi.dipToLogicalY(42));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogical(QMargins(9, 8, 12, 8)));
    layout->addWidget(m_picture, 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(m_name, 1, Qt::AlignLeft | Qt::AlignVCenter);

    // Needs m_name to exist, and is called once directly because the signal reports just later
    // palette changes.
    adjustColors();
    connect(MPalette::instance(this), &MPalette::changed, this, &RoomHistoryWidget::adjustColors);
}

QWidget *RoomHistoryWidget::createRoomPictureWidget()
{
    Model *model = m_viewContext->model();
    // A room type other than Public takes the peer branch below, so the id should belong to an
    // existing room; RoomHistoryWidgetList checks that before creating a row.
    if (model->engine()->roomEngine()->findRoomByRoomId(m_roomId).roomType() == RoomType::Public)
        return new PublicRoomPictureWidget(m_roomId, m_viewContext, this);
    const User peer = ModelUtil::privateRoomPeer(m_roomId, model);
    auto *picture = new StaticUserPictureWidget(peer.userId(), m_viewContext, this);
    picture->setImageMargins(QMargins(0, 0, 0, 0));
    return picture;
}

void RoomHistoryWidget::adjustColors()
{
    m_name->setTextColor(MPalette::instance(this)->text(0));
}

} // namespace navigation_pane_impl
