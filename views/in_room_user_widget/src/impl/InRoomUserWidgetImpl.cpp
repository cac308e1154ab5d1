/*
 * Keeps a user's tile in step with presence, permission and camera streaming. Model events about
 * this user and changes of the presence permission lead to refreshCover, which reads the current
 * state from the user pool and emits coverChanged when the result differs from m_cover. The
 * permission also decides whether ping scores and the presence indicator are shown. Painting lays
 * a background under the base class's picture, and resizing places the two indicators along the
 * bottom edge.
 */
#include "impl/InRoomUserWidgetImpl.h"

#include "CallBadge.h"
#include "Engine.h"
#include "MenuMaker.h"
#include "Model.h"
#include "ModelEvents.h"
#include "UserPictureOptions.h"
#include "UserPool.h"
#include "UserTalkingIndicatorWidget.h"
#include "UserTypingIndicatorWidget.h"
#include "ViewContext.h"
#include "color/ColorUtil.h"
#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"
#include "permission_watchers/PermissionStateWatchers.h"
#include "widgets/base/MouseClickWatcher.h"

#include <QContextMenuEvent>
#include <QPainter>

#include <algorithm>

namespace in_room_user_widget_impl {

InRoomUserWidgetImpl::InRoomUserWidgetImpl(qint64 userId, qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : InRoomUserWidget(userId, roomId, viewContext, parent)
    , m_viewContext(viewContext)
    , m_typingIndicator(new UserTypingIndicatorWidget(userId, roomId, viewContext, this))
    , m_talkingIndicator(new UserTalkingIndicatorWidget(userId, roomId, viewContext, this))
    , m_presenceWatcher(new UiCanSeeUserPresenceStatusesPermissionWatcher(roomId, viewContext->model()->myUserId(),
                                                                          viewContext->model()->engine(), this))
{
    CallBadge::createImpl(userId, roomId, viewContext, this);
    // Qt no longer clears the widget before painting, so paintEvent must fill the whole exposed
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    updateUserPictureOptions();
    connect(viewContext->model(), &Model::modelEvent, this, &InRoomUserWidgetImpl::onModelEvent);
    connect(m_presenceWatcher, &PermissionWatcher::changed, this, &InRoomUserWidgetImpl::updateUserPictureOptions);
    connect(m_presenceWatcher, &PermissionWatcher::changed, this, &InRoomUserWidgetImpl::refreshCover);
    auto *clicks = new MouseClickWatcher(this);
    connect(clicks, &MouseClickWatcher::mouseLeftButtonClicked, this, [this] {
        // Without a menu maker the click does nothing. The explicit this-> is needed because
        // userId and roomId alone would name the constructor's parameters.
        if (MenuMaker *menuMaker = m_viewContext->menuMaker())
            menuMaker->popupUserInRoomMenuPane(this->userId(), this->roomId());
    });
    // A signal emitted here reaches no outside listener yet, so whoever creates the tile has to
    // read cover() once after construction.
    refreshCover();
}

InRoomUserWidgetCover InRoomUserWidgetImpl::coverFor(bool isPresenceVisible, bool isLoggedIn,
                                                     bool isStreamingCameraToRoom)
{
    if (isStreamingCameraToRoom)
        return InRoomUserWidgetCover::Landscape;
    // The condition groups as (!isPresenceVisible || isLoggedIn), so a user whose presence may not
    // be seen gets the same size as a logged-in one.
    return !isPresenceVisible || isLoggedIn ? InRoomUserWidgetCover::SquareLarge : InRoomUserWidgetCover::SquareMedium;
}

bool InRoomUserWidgetImpl::isPresenceVisible() const
{
    return m_presenceWatcher->permission().isGranted();
}

void InRoomUserWidgetImpl::refreshCover()
{
    const CUser *user = m_viewContext->model()->userPool()->getOrCreateCUser(userId());
    const InRoomUserWidgetCover cover =
        coverFor(isPresenceVisible(), user->presenceStatus().isLoggedIn(),
                 user->userIntercomSummary().roomIdsToStreamCameraTo().contains(roomId()));
    // Limits the signal to real changes; m_cover is set first so that a slot calling cover() sees
    // the new value.
    if (cover != m_cover) {
        m_cover = cover;
        emit coverChanged();
    }
}

void InRoomUserWidgetImpl::updateUserPictureOptions()
{
    UserPictureOptions options;
    options.m_cornerRadiusInDip = 0;
    options.m_paddingInDip = 0;
    options.m_isUserDisplayNameVisible = true;
    options.m_isUserIntercomSummaryVisible = true;
    options.m_isUserRoleIndicatorVisible = true;
    options.m_isUserPingScoresVisible = isPresenceVisible();
    options.m_isUserPresenceStatusIndicatorVisible = isPresenceVisible();
    setUserPictureOptions(options);
}

void InRoomUserWidgetImpl::onModelEvent(const ModelEvent &event)
{
    qint64 eventUserId = -1;
    if (event.type() == ModelEventType::PresenceStatusChanged)
        eventUserId = static_cast<const PresenceStatusChangedModelEvent &>(event).userId();
    else if (event.type() == ModelEventType::UserIntercomSummaryChanged)
        eventUserId = static_cast<const UserIntercomSummaryChangedModelEvent &>(event).userId();
    if (eventUserId == userId())
        refreshCover();
}

void InRoomUserWidgetImpl::resizeEvent(QResizeEvent *event)
{
    InRoomUserWidget::resizeEvent(event);
    const DpiInfo dpi(this);
    const int one = dpi.dipToLogicalX(1);
    const int cap = dpi.dipToLogicalX(20);
    const int w = width();
    const int h = height();
    // One fifth of the height, capped at 20 dip: at a 1:1 scale a height of 50 gives 10, while 200
    // gives 40 and is cut to 20.
    const int g = std::min(cap, qRound(h / 5.0));
    m_typingIndicator->setFixedSize(qRound(1.75 * g), qRound(0.5 * g));
    m_typingIndicator->move(one, h - one - qRound(0.5 * g));
    m_talkingIndicator->setGeometry(one, h - one - g, w - 2 * one, g);
}

void InRoomUserWidgetImpl::paintEvent(QPaintEvent *event)
{
    {
        // The inner block ends this painter before the base class paints, as Qt allows one active
        // painter per paint device at a time.
        QPainter painter(this);
        const MPalette *palette = MPalette::instance(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(event->rect(),
                         ColorUtil::combineColors(QColor(Qt::black), palette->bg(palette->isDark() ? 2 : 6)));
    }
    InRoomUserWidget::paintEvent(event);
}

void InRoomUserWidgetImpl::contextMenuEvent(QContextMenuEvent *event)
{
    // Accepting stops the event from going on to the parent widget, even when there is no menu
    // maker.
    event->accept();
    if (MenuMaker *menuMaker = m_viewContext->menuMaker())
        menuMaker->popupUserInRoomContextMenu(userId(), roomId());
}

} // namespace in_room_user_widget_impl
