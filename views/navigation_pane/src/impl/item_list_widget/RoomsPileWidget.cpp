/*
 * Keeps a flat list of section headers, each followed by the items of its rooms, in line with the
 * model. Engine events only request a refresh, and the timer then runs refreshItems, which
 * reorders, adds and removes items and ends with updateItemsVisibility. Search and expansion
 * changes skip the rebuild and update visibility alone. The scroll position lives in the profile
 * and always stands for the list without a search, so it is saved before a search filters the list
 * and restored after it ends.
 */
#include "impl/item_list_widget/RoomsPileWidget.h"

#include "EngineEvent.h"
#include "Engine.h"
#include "MenuActionSets.h"
#include "Model.h"
#include "ModelEvents.h"
#include "RoomPool.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "application_config/ProfileUpdatedEvent.h"
#include "config_sections/MainWidgetUiConfig.h"
#include "impl/NavigationPaneConfig.h"
#include "impl/item_list_widget/RoomsPileWidgetItems.h"
#include "room_selector/RoomSelector.h"
#include "search/TextMessageSearch.h"
#include "time_util/GreenTimer.h"
#include "widgets/mmenu/MMenu.h"

#include <QContextMenuEvent>
#include <QResizeEvent>

namespace navigation_pane_impl {

namespace {

void logBadOrdering()
{
    qCritical() << "Bad navigation pane room items ordering";
}

// A section without a flag of its own counts as expanded, so its rooms stay visible.
bool isExpanded(const NavigationPaneConfig &config, RoomSection section)
{
    switch (section.value()) {
    case RoomSection::Pinned:
        return config.m_isPinnedSectionExpanded;
    case RoomSection::Private:
        return config.m_isPrivateSectionExpanded;
    case RoomSection::Group:
        return config.m_isGroupSectionExpanded;
    case RoomSection::Archived:
        return config.m_isArchivedSectionExpanded;
    }
    return true;
}

} // namespace

RoomsPileWidget::RoomsPileWidget(ViewContext *viewContext, QWidget *parent)
    : PileWidget(parent)
    , m_viewContext(viewContext)
    , m_refreshTimer(new GreenTimer(this))
{
    // A single shot with no delay moves the refresh to the event loop, so several events handled
    // in one go cost one rebuild.
    m_refreshTimer->setInterval(0);
    m_refreshTimer->setSingleShot(true);
    connect(m_refreshTimer, &GreenTimer::timeout, this, [this] { refreshItems(); });

    Model *model = viewContext->model();
    m_connections << connect(model, &Model::modelEvent, this, [this](const ModelEvent &e) { onModelEvent(e); })
                  << connect(model->engine(), &Engine::engineEvent, this,
                             [this](const EngineEvent &e) { onEngineEvent(e); })
                  << connect(viewContext->profile(), &Profile::profileUpdated, this,
                             [this](const ProfileUpdatedEvent &e) { onProfileUpdated(e); })
                  << connect(viewContext, &ViewContext::showRoomWidgetRequested, this,
                             [this](const ShowRoomWidgetSpec &s) { onShowRoomWidgetRequested(s); });
    // The profile's services go with the view context; a list that outlives it drops its
    // items, whose widgets read them, and saves nothing.
    connect(viewContext, &ViewContext::aboutToBeDestroyed, this, [this] {
        m_isViewContextGone = true;
        m_refreshTimer->stop();
        clear();
    });
    // The headers must exist first, because refreshItems only fills in rooms behind headers it
    // finds. The scroll position comes last, when there are items to scroll.
    initSections();
    refreshItems();
    restoreScrollBarPosition();
}

RoomsPileWidget::~RoomsPileWidget()
{
    m_refreshTimer->stop();
    // The check for a gone view context must come first, as the rest reads through it. During a
    // search the offset belongs to the filtered list and is not saved; the one stored at the start
    // of the search stays.
    if (!m_isViewContextGone && m_viewContext->model()->roomPool()->roomsSearchPhrase().isEmpty())
        saveScrollBarPosition();
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    // The signals are disconnected before the items go, so none of those handlers can run on a
    // half-cleared list.
    clear();
}

bool RoomsPileWidget::isCompactMode() const
{
    return NavigationPaneConfig::getFrom(m_viewContext->profile()).m_isRoomListInCompactMode;
}

void RoomsPileWidget::initSections()
{
    for (RoomSection section : RoomSection::all())
        appendItem(new RoomSectionItem(section, this));
}

// Brings the items to the sorted order in place, so items of rooms that stay in their section are
// moved and not built again. Everything before index is already final. If a section holds rooms 7,
// 8, 9 and the new order is 9, 7, then 9 moves to the front, 7 is already in place, and 8 is left
// at the end and removed.
void RoomsPileWidget::refreshItems()
{
    const SortedRoomsBySection sorted =
        RoomSelector(m_viewContext->model()).mySortedByLastTextMessageCreationTimeRoomsByRoomSection();
    const bool compact = isCompactMode();
    int index = 0;
    while (index < itemCount()) {
        auto *header = dynamic_cast<RoomSectionItem *>(itemAt(index));
        if (!header) {
            logBadOrdering();
            // The index stays where it is, since the next item has moved into this place.
            removeItemAt(index);
            continue;
        }
        ++index;
        for (qint64 roomId : sorted.roomIdsBySection.value(header->section())) {
            // The search covers just the rest of this section. A room that has changed section is
            // therefore not found; it gets a new item here, and its old one goes when the old
            // section's tail is cut.
            const int found = roomItemIndexInsideSection(roomId, index);
            if (found >= 0) {
                if (found != index)
                    moveItem(found, index);
            } else {
                insertItem(index, compact ? new CompactRoomItem(roomId, this) : new RoomItem(roomId, this));
            }
            ++index;
        }
        // What is left before the next header is not in the sorted list. The loop ends on that
        // header or at the end of the list, where the outer loop goes on.
        while (index < itemCount() && dynamic_cast<RoomItem *>(itemAt(index)))
            removeItemAt(index);
    }
    updateItemsVisibility();
}

void RoomsPileWidget::requestRefresh()
{
    // A pending timer is not started again, so a steady flow of events cannot keep pushing the
    // refresh back.
    if (!m_refreshTimer->isActive())
        m_refreshTimer->start();
}

bool RoomsPileWidget::isRefreshPending() const
{
    return m_refreshTimer->isActive();
}

void RoomsPileWidget::updateItemsVisibility()
{
    const NavigationPaneConfig &config = NavigationPaneConfig::getFrom(m_viewContext->profile());
    const bool isSearchActive = !m_viewContext->model()->roomPool()->roomsSearchPhrase().isEmpty();
    int index = 0;
    while (index < itemCount()) {
        auto *header = dynamic_cast<RoomSectionItem *>(itemAt(index));
        if (!header) {
            logBadOrdering();
            // Unlike in refreshItems, a misplaced item is stepped over and not removed, as this
            // method changes visibility only.
            ++index;
            continue;
        }
        const bool expanded = isExpanded(config, header->section());
        int roomCount = 0;
        int shownCount = 0;
        // The loop stops on the first item that is not a room and leaves index there, so the outer
        // loop takes it as the next header.
        for (++index; index < itemCount(); ++index) {
            auto *room = dynamic_cast<RoomItem *>(itemAt(index));
            if (!room)
                break;
            const bool shown = expanded && (!isSearchActive || isRoomHasSearchResults(room->roomId()));
            room->setHidden(!shown);
            ++roomCount;
            shownCount += shown ? 1 : 0;
        }
        // Outside a search, the header goes by the number of rooms and not by those shown: a
        // collapsed section with 3 rooms has none shown, yet its header must stay to be opened
        // again.
        header->setHidden(roomCount == 0 || (isSearchActive && shownCount == 0));
    }
}

// Ends at the first item that is not a room, so startIndex must lie behind the section's header.
// The result is -1 if the section holds no such room from there on.
int RoomsPileWidget::roomItemIndexInsideSection(qint64 roomId, int startIndex) const
{
    for (int index = startIndex; index < itemCount(); ++index) {
        auto *room = dynamic_cast<RoomItem *>(itemAt(index));
        if (!room)
            return -1;
        if (room->roomId() == roomId)
            return index;
    }
    return -1;
}

bool RoomsPileWidget::isRoomHasSearchResults(qint64 roomId) const
{
    Model *model = m_viewContext->model();
    const QString &phrase = model->roomPool()->roomsSearchPhrase();
    // Each string contains the empty one, so without the first test an empty phrase would match
    // every room.
    if (!phrase.isEmpty() && model->roomDisplayName(roomId).contains(phrase, Qt::CaseInsensitive))
        return true;
    // A room whose name does not match still counts if its messages have hits.
    return model->roomPool()->getOrCreateCRoom(roomId)->textMessageSearch()->searchResultsCount() > 0;
}

void RoomsPileWidget::saveScrollBarPosition()
{
    NavigationPaneConfig config = NavigationPaneConfig::getFrom(m_viewContext->profile());
    config.m_roomListScrollBarValue = verticalOffset();
    config.saveTo(m_viewContext->profile());
}

void RoomsPileWidget::restoreScrollBarPosition()
{
    setVerticalOffset(NavigationPaneConfig::getFrom(m_viewContext->profile()).m_roomListScrollBarValue);
}

// Scrolls no further than needed, plus a fixed step of 50, and leaves a room that is fully in view
// alone. With an offset of 200 and a viewport height of 300, a room from 520 to 582 ends below
// 500, so the offset becomes 282 before the extra step. Nothing happens if the current room has no
// item.
void RoomsPileWidget::ensureCurrentRoomVisible()
{
    const qint64 currentRoomId = MainWidgetUiConfig::getFrom(m_viewContext->profile()).m_currentRoomId;
    for (int index = 0; index < itemCount(); ++index) {
        auto *room = dynamic_cast<RoomItem *>(itemAt(index));
        if (!room || room->roomId() != currentRoomId)
            continue;
        const int top = room->top();
        const int bottom = top + room->height();
        const int offset = verticalOffset();
        const int height = viewport()->height();
        if (top < offset) {
            setVerticalOffset(top);
            scrollContentsBy(-50);
        } else if (bottom > offset + height) {
            setVerticalOffset(bottom - height);
            scrollContentsBy(50);
        }
        return;
    }
}

void RoomsPileWidget::onEngineEvent(const EngineEvent &event)
{
    switch (event.type()) {
    // These events can change which rooms are listed, their section or their order; messages count
    // because rooms are sorted by the time of their last one.
    case EngineEventType::UserCreated:
    case EngineEventType::UserDeleted:
    case EngineEventType::RoomCreated:
    case EngineEventType::RoomDeleted:
    case EngineEventType::UserToRoomRelationCreated:
    case EngineEventType::UserToRoomRelationUpdated:
    case EngineEventType::UserToRoomRelationDeleted:
    case EngineEventType::TextMessagesCreated:
    case EngineEventType::TextMessagesUpdated:
    case EngineEventType::TextMessageDeleted:
        requestRefresh();
        break;
    default:
        break;
    }
}

void RoomsPileWidget::onModelEvent(const ModelEvent &event)
{
    if (event.type() == ModelEventType::RoomsSearchCriteriaChanged) {
        const auto &changed = static_cast<const RoomsSearchCriteriaChangedModelEvent &>(event);
        const bool wasActive = !changed.oldRoomsSearchPhrase().isEmpty();
        const bool isActive = !changed.roomsSearchPhrase().isEmpty();
        if (!wasActive && isActive) {
            // The offset must be saved before the filter changes the list's length. The results
            // then start from the top.
            saveScrollBarPosition();
            updateItemsVisibility();
            setVerticalOffset(0);
        } else if (wasActive && !isActive) {
            updateItemsVisibility();
            // The hidden items come back at the next layout; lay out before scrolling back.
            relayoutItems();
            restoreScrollBarPosition();
        } else {
            // From one phrase to another only the filter changes; saving here would replace the
            // full list's position with that of the results.
            updateItemsVisibility();
        }
    } else if (event.type() == ModelEventType::TextMessageSearchChanged) {
        const auto &changed = static_cast<const TextMessageSearchChangedModelEvent &>(event);
        // Visibility depends on having hits at all: a change from 0 to 2 matters, one from 3 to 5
        // does not.
        if ((changed.searchResultCount() > 0) != (changed.oldSearchResultCount() > 0))
            updateItemsVisibility();
    }
}

void RoomsPileWidget::onProfileUpdated(const ProfileUpdatedEvent &event)
{
    const NavigationPaneConfig &oldConfig = NavigationPaneConfig::getFrom(event.oldConfigSections());
    const NavigationPaneConfig &newConfig = NavigationPaneConfig::getFrom(event.newConfigSections());
    if (oldConfig.m_isPinnedSectionExpanded != newConfig.m_isPinnedSectionExpanded
        || oldConfig.m_isPrivateSectionExpanded != newConfig.m_isPrivateSectionExpanded
        || oldConfig.m_isGroupSectionExpanded != newConfig.m_isGroupSectionExpanded
        || oldConfig.m_isArchivedSectionExpanded != newConfig.m_isArchivedSectionExpanded)
        updateItemsVisibility();
    if (MainWidgetUiConfig::getFrom(event.oldConfigSections()).m_currentRoomId
        != MainWidgetUiConfig::getFrom(event.newConfigSections()).m_currentRoomId)
        ensureCurrentRoomVisible();
    if (oldConfig.m_isRoomListInCompactMode != newConfig.m_isRoomListInCompactMode) {
        // The mode decides the class of each item, and refreshItems would keep the existing ones,
        // so the list is emptied. That removes the headers too, so they have to be made again
        // before the refresh.
        clear();
        initSections();
        refreshItems();
    }
}

void RoomsPileWidget::onShowRoomWidgetRequested(const ShowRoomWidgetSpec &spec)
{
    MainWidgetUiConfig config = MainWidgetUiConfig::getFrom(m_viewContext->profile());
    // Only the profile is written here; scrolling to the room follows from the profile update, in
    // onProfileUpdated.
    config.m_currentRoomId = spec.m_roomId;
    config.saveTo(m_viewContext->profile());
}

void RoomsPileWidget::viewportResizeEvent(QResizeEvent *event)
{
    PileWidget::viewportResizeEvent(event);
    // A pending restore waits for a viewport with a real height and is then used up, even if a
    // search is active and the position is left alone. The items are laid out first so that the
    // offset applies to their current places.
    if (m_isScrollRestorePending && viewport()->height() > 0) {
        m_isScrollRestorePending = false;
        if (m_viewContext->model()->roomPool()->roomsSearchPhrase().isEmpty()) {
            relayoutItems();
            restoreScrollBarPosition();
        }
    }
}

void RoomsPileWidget::contextMenuEvent(QContextMenuEvent *event)
{
    // Accepting the event keeps Qt from offering it to the parent widget as well.
    event->accept();
    auto *menu = new MMenu(this);
    for (QAction *action : {MenuActionSets::createPrivateChatAction(m_viewContext), MenuActionSets::createPublicRoomAction(m_viewContext)})
        menu->addAction(action);
    menu->popup();
}

} // namespace navigation_pane_impl
