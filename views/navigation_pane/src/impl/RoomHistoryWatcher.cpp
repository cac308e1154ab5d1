/*
 * Maintains the stored list of recent rooms from two sources. Profile updates add the room that
 * was just left, while deletion events from the engine, and construction, prune ids whose room
 * can't be found. Both paths read the section, change its list and save it back.
 */
#include "impl/RoomHistoryWatcher.h"

#include "Engine.h"
#include "EngineEvent.h"
#include "Model.h"
#include "RoomEngine.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "application_config/ProfileUpdatedEvent.h"
#include "config_sections/MainWidgetUiConfig.h"

namespace navigation_pane_impl {

RoomHistoryWatcher::RoomHistoryWatcher(ViewContext *viewContext, QObject *parent)
    : QObject(parent)
    , m_viewContext(viewContext)
{
    connect(viewContext->model()->engine(), &Engine::engineEvent, this, &RoomHistoryWatcher::onEngineEvent);
    connect(viewContext->profile(), &Profile::profileUpdated, this, &RoomHistoryWatcher::onProfileUpdated);
    refresh();
}

void RoomHistoryWatcher::onProfileUpdated(const ProfileUpdatedEvent &event)
{
    const qint64 left = MainWidgetUiConfig::getFrom(event.oldConfigSections()).m_currentRoomId;
    const qint64 shown = MainWidgetUiConfig::getFrom(event.newConfigSections()).m_currentRoomId;
    // Saving the history below doesn't change the current room, so an update caused by that save
    // ends here.
    if (left == shown || left == -1)
        return;
    // The profile's current section, not the event's copy: a later save in the same turn
    // must not be undone.
    MainWidgetUiConfig config = MainWidgetUiConfig::getFrom(m_viewContext->profile());
    QList<qint64> history = config.m_roomHistory;
    // The room is already in front, so there is nothing to reorder or save.
    if (!history.isEmpty() && history.first() == left)
        return;
    // Removing before prepending keeps ids unique: leaving 3 turns [5, 3, 8] into [3, 5, 8]. A new
    // id on a full list makes eleven, and the oldest is cut off.
    history.removeAll(left);
    history.prepend(left);
    if (history.size() > MaxSize)
        history.resize(MaxSize);
    config.m_roomHistory = history;
    config.saveTo(m_viewContext->profile());
}

void RoomHistoryWatcher::onEngineEvent(const EngineEvent &event)
{
    if (event.type() == EngineEventType::RoomDeleted || event.type() == EngineEventType::UserToRoomRelationDeleted)
        refresh();
}

void RoomHistoryWatcher::refresh()
{
    MainWidgetUiConfig config = MainWidgetUiConfig::getFrom(m_viewContext->profile());
    const RoomEngine *rooms = m_viewContext->model()->engine()->roomEngine();
    QList<qint64> kept;
    // std::as_const keeps the loop from detaching the shared list.
    for (qint64 roomId : std::as_const(config.m_roomHistory)) {
        if (roomId != -1 && !rooms->findRoomByRoomId(roomId).isNull())
            kept.append(roomId);
    }
    // Saves just when something was dropped, so an unchanged history causes no profile update.
    if (kept != config.m_roomHistory) {
        config.m_roomHistory = kept;
        config.saveTo(m_viewContext->profile());
    }
}

} // namespace navigation_pane_impl
