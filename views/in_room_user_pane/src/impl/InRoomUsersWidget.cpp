/*
 * Keeps one grid item for each room member who passes the filter. init() installs the layout and
 * fills it; after that, engine events report joins and leaves, and model events report presence
 * and intercom changes, which may let a user in or out of the filter. The layout decides where
 * items go and which of them have a tile, while this widget decides which items exist. As long as
 * the room has not been found there is no layout, and the methods that need one do nothing.
 */
#include "impl/InRoomUsersWidget.h"

#include "impl/InRoomUsersWidgetLayout.h"
#include "impl/InRoomUsersWidgetLayoutItem.h"

#include "Engine.h"
#include "EngineError.h"
#include "EngineEvents.h"
#include "MenuMaker.h"
#include "Model.h"
#include "ModelEvents.h"
#include "Room.h"
#include "RoomEngine.h"
#include "UserEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"
#include "ViewContext.h"
#include "color/ColorUtil.h"
#include "image/PainterUtil.h"
#include "palette/MPalette.h"

#include <QContextMenuEvent>
#include <QDebug>
#include <QPainter>

namespace in_room_user_pane_impl {

InRoomUsersWidget::InRoomUsersWidget(qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
    , m_filter(InRoomUserPaneFilter(InRoomUserPaneFilter::All, {}), roomId, viewContext->model())
{
    // Qt no longer clears the background, so paintEvent() must fill the whole exposed rectangle
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tiles come and go while their items stay: a child-removed event must not reach the layout.
    setAttribute(Qt::WA_NoChildEventsFromChildren);
    // Connected before init(), so even if the room is not found the handlers are in place for a
    // later call of init().
    connect(viewContext->model()->engine(), &Engine::engineEvent, this, &InRoomUsersWidget::onEngineEvent);
    connect(viewContext->model(), &Model::modelEvent, this, &InRoomUsersWidget::onModelEvent);
    init();
}

// May be called again: it returns at once when the layout exists, and after a failed attempt it
// looks for the room anew.
void InRoomUsersWidget::init()
{
    if (inRoomUsersWidgetLayout())
        return;
    Engine *engine = m_viewContext->model()->engine();
    if (engine->roomEngine()->findRoomByRoomId(m_roomId).isNull()) {
        qCritical().noquote() << EngineError::msgRoomNotFoundByRoomId(m_roomId);
        return;
    }
    // Passing this as the parent installs the layout on the widget. It must happen before the
    // loop, because addUserItem() does nothing without a layout.
    new InRoomUsersWidgetLayout(m_roomId, m_viewContext, this);
    for (const User &user : engine->userEngine()->usersByRoomId(m_roomId))
        if (m_filter.isUserMatches(user.userId()))
            addUserItem(user.userId());
}

InRoomUsersWidgetLayout *InRoomUsersWidget::inRoomUsersWidgetLayout() const
{
    // Gives null when no layout is installed.
    return qobject_cast<InRoomUsersWidgetLayout *>(layout());
}

// Does not look for an existing item, so callers must make sure the user has none. The layout
// takes ownership of the new item.
void InRoomUsersWidget::addUserItem(qint64 userId)
{
    if (InRoomUsersWidgetLayout *grid = inRoomUsersWidgetLayout())
        grid->addItem(new InRoomUsersWidgetLayoutItem(userId, m_roomId, m_viewContext, this));
}

void InRoomUsersWidget::setFilter(const InRoomUserPaneFilter &filter)
{
    // Stored before the layout check, so a filter set early still applies when init() succeeds
    // later.
    m_filter = InRoomUserPaneFilterImpl(filter, m_roomId, m_viewContext->model());
    if (!inRoomUsersWidgetLayout())
        return;
    // Compares each member with the new filter and touches just the items whose state differs;
    // tiles that stay are not rebuilt.
    for (const User &user : m_viewContext->model()->engine()->userEngine()->usersByRoomId(m_roomId))
        refreshUserItemPresence(user.userId());
    update();
}

void InRoomUsersWidget::setViewportRect(const QRect &rect)
{
    InRoomUsersWidgetLayout *grid = inRoomUsersWidgetLayout();
    if (!grid)
        return;
    // The order matters: adjustSize() asks the layout for its size hint, which is computed from
    // the viewport set here.
    grid->setViewportRect(rect);
    adjustSize();
    // A new viewport height may change the column count without changing this widget's size.
    grid->applyGeometriesAndViewportRect();
}

// Adds or removes the item when its existence disagrees with the filter, and otherwise changes
// nothing. The filter knows nothing of membership, and in mode All it passes any id, so callers
// must pass members of this room.
void InRoomUsersWidget::refreshUserItemPresence(qint64 userId)
{
    InRoomUsersWidgetLayout *grid = inRoomUsersWidgetLayout();
    if (!grid)
        return;
    const bool passes = m_filter.isUserMatches(userId);
    const bool hasItem = grid->findItemByUserId(userId) != nullptr;
    // takeAt() hands the item over to the caller, which therefore deletes it.
    if (hasItem && !passes)
        delete grid->takeAt(grid->indexOfItemByUserId(userId));
    else if (!hasItem && passes)
        addUserItem(userId);
}

bool InRoomUsersWidget::isUserInRoom(qint64 userId) const
{
    return !m_viewContext->model()
                ->engine()
                ->userToRoomRelationEngine()
                ->findUserToRoomRelationByUserIdAndRoomId(userId, m_roomId)
                .isNull();
}

// The event type decides the cast, so a type must be paired with its own event class here.
void InRoomUsersWidget::onEngineEvent(const EngineEvent &event)
{
    if (event.type() == EngineEventType::UserToRoomRelationCreated)
        handle(static_cast<const UserToRoomRelationCreatedEngineEvent &>(event));
    else if (event.type() == EngineEventType::UserToRoomRelationDeleted)
        handle(static_cast<const UserToRoomRelationDeletedEngineEvent &>(event));
}

void InRoomUsersWidget::onModelEvent(const ModelEvent &event)
{
    if (event.type() == ModelEventType::PresenceStatusChanged)
        handle(static_cast<const PresenceStatusChangedModelEvent &>(event));
    else if (event.type() == ModelEventType::UserIntercomSummaryChanged)
        handle(static_cast<const UserIntercomSummaryChangedModelEvent &>(event));
}

void InRoomUsersWidget::handle(const UserToRoomRelationCreatedEngineEvent &event)
{
    InRoomUsersWidgetLayout *grid = inRoomUsersWidgetLayout();
    // A user may already have an item, for instance if init() read the member list before this
    // event arrived; a second one would break the lookup by user id.
    if (!grid || event.roomId() != m_roomId || grid->findItemByUserId(event.userId()))
        return;
    if (m_filter.isUserMatches(event.userId()))
        addUserItem(event.userId());
}

void InRoomUsersWidget::handle(const UserToRoomRelationDeletedEngineEvent &event)
{
    InRoomUsersWidgetLayout *grid = inRoomUsersWidgetLayout();
    if (!grid || event.roomId() != m_roomId)
        return;
    // A member hidden by the filter has no item: the index is then -1, takeAt() returns null and
    // deleting null does nothing.
    delete grid->takeAt(grid->indexOfItemByUserId(event.userId()));
}

void InRoomUsersWidget::handle(const PresenceStatusChangedModelEvent &event)
{
    // Presence events also arrive for users of other rooms, who would otherwise gain a tile here.
    if (isUserInRoom(event.userId()))
        refreshUserItemPresence(event.userId());
}

void InRoomUsersWidget::handle(const UserIntercomSummaryChangedModelEvent &event)
{
    if (isUserInRoom(event.userId()))
        refreshUserItemPresence(event.userId());
}

void InRoomUsersWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const MPalette *palette = MPalette::instance(this);
    const QColor background = ColorUtil::combineColors(QColor(Qt::black), palette->bg(palette->isDark() ? 2 : 6));
    // Source mode overwrites the old pixels instead of blending with them, as an opaque widget has
    // to.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(event->rect(), background);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    PainterUtil::drawOnePhysicalPixelEdges(ColorUtil::combineColors(background, palette->separator()), Qt::LeftEdge,
                                           &painter);
}

void InRoomUsersWidget::contextMenuEvent(QContextMenuEvent *event)
{
    // Accepted even without a menu maker, so the event does not travel on to the parent widget.
    event->accept();
    if (MenuMaker *menuMaker = m_viewContext->menuMaker())
        menuMaker->popupRoomContextMenu(m_roomId);
}

} // namespace in_room_user_pane_impl
