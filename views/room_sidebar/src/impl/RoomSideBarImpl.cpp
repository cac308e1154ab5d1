/*
 * Builds the side bar for one room and picks its content by room type: a member pane for a public
 * room, the peer's pane for a private one. The constructor looks the room up, adds a tool bar when
 * the widget sits inside a carousel, and then follows the room's display name for the window
 * title. The tool bar's back button slides the carousel back and disposes of the side bar.
 */
#include "impl/RoomSideBarImpl.h"

#include "impl/UserInfoPane.h"

#include "Engine.h"
#include "InRoomUserPane.h"
#include "EngineError.h"
#include "Model.h"
#include "Room.h"
#include "RoomEngine.h"
#include "RoomToolBar.h"
#include "RoomWatchers.h"
#include "UserToRoomRelationEngine.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "image/PainterUtil.h"
#include "palette/MPalette.h"
#include "widgets/carousel/CarouselWidget.h"

#include <QDebug>
#include <QPainter>
#include <QVBoxLayout>

namespace room_sidebar_impl {

namespace {

// Walks up from the parent and returns the nearest carousel, or null when there is none.
CarouselWidget *findCarouselAncestor(const QWidget *widget)
{
    for (QWidget *w = widget->parentWidget(); w; w = w->parentWidget())
        if (auto *carousel = qobject_cast<CarouselWidget *>(w))
            return carousel;
    return nullptr;
}

} // namespace

RoomSideBarImpl::RoomSideBarImpl(qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : RoomSideBar(parent)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
{
    const Room room = viewContext->model()->engine()->roomEngine()->findRoomByRoomId(roomId);
    // For an unknown room the widget stays without layout, tool bar and title updates.
    if (room.isNull()) {
        qCritical().noquote() << EngineError::msgRoomNotFoundByRoomId(roomId);
        return;
    }
    auto *layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignTop);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Decided once, from the parent given at construction; a later change of parent adds no tool
    // bar.
    if (findCarouselAncestor(this)) {
        m_toolBar = RoomToolBar::createImpl(roomId, viewContext, this);
        layout->addWidget(m_toolBar);
        connect(m_toolBar, &RoomToolBar::backButtonClicked, this, &RoomSideBarImpl::onBackButtonClicked);
    }
    if (room.roomType() == RoomType::Public)
        layout->addWidget(InRoomUserPane::createImpl(roomId, viewContext, this));
    if (room.roomType() == RoomType::Private)
        layout->addWidget(new UserInfoPane(peerUserId(), roomId, viewContext, this));
    connect(RoomDisplayNameWatcher::instance(roomId, viewContext->model()), &RoomDisplayNameWatcher::changed, this,
            &RoomSideBarImpl::refreshWindowTitle);
    // The watcher reports changes only, so the first title is set here.
    refreshWindowTitle();
}

QSize RoomSideBarImpl::sizeHint() const
{
    return DpiInfo(this).dipToLogicalSize(320, 416);
}

qint64 RoomSideBarImpl::peerUserId() const
{
    FlatSet<qint64> ids = m_viewContext->model()->engine()->userToRoomRelationEngine()->userIdsByRoomId(m_roomId);
    // With members {1, 2} and own id 1 this leaves {2} and the result is 2. With nobody or several
    // others left, the result is -1.
    ids.remove(m_viewContext->model()->myUserId());
    return ids.size() == 1 ? *ids.begin() : -1;
}

void RoomSideBarImpl::onBackButtonClicked()
{
    CarouselWidget *carousel = findCarouselAncestor(this);
    if (!carousel) {
        qCritical().noquote() << "This RoomSideBarToolBar only makes sense within a CarouselWidget";
        return;
    }
    carousel->slideBackward();
    // Deferred, because this slot runs inside a signal of the tool bar, which is a child of this
    // widget.
    deleteLater();
}

void RoomSideBarImpl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const MPalette *palette = MPalette::instance(this);
    // The background goes first, or it would cover the separator on the left edge.
    painter.fillRect(rect(), palette->bg(2));
    PainterUtil::drawOnePhysicalPixelEdges(palette->separator(), Qt::LeftEdge, &painter);
}

void RoomSideBarImpl::refreshWindowTitle()
{
    setWindowTitle(m_viewContext->model()->roomDisplayName(m_roomId));
}

} // namespace room_sidebar_impl
