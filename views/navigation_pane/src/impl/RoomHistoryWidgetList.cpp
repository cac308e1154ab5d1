/*
 * Fills a menu with a row for each known room in the profile's history, in stored order with the
 * latest first. It rebuilds the rows when that history changes. A click stores the room as current
 * and closes the menu; RoomHistoryWatcher then sees the profile change and records the room that
 * was left.
 */
#include "impl/RoomHistoryWidgetList.h"

#include "Engine.h"
#include "EngineError.h"
#include "Model.h"
#include "RoomEngine.h"
#include "ViewContext.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/Profile.h"
#include "application_config/ProfileUpdatedEvent.h"
#include "config_sections/GeneralConfig.h"
#include "config_sections/MainWidgetUiConfig.h"
#include "impl/Msg.h"
#include "impl/RoomHistoryWidget.h"

namespace navigation_pane_impl {

RoomHistoryWidgetList::RoomHistoryWidgetList(ViewContext *viewContext, QWidget *parent)
    : MMenu(parent)
    , m_viewContext(viewContext)
{
    addTitle(Msg::recentRoomsTitle());
    connect(viewContext->profile(), &Profile::profileUpdated, this, &RoomHistoryWidgetList::onProfileUpdated);
    updateFromConfig();
}

void RoomHistoryWidgetList::updateFromConfig()
{
    // Emptying m_rows before deleting means the list doesn't hold pointers to rows being
    // destroyed. The title is not in the list and stays.
    qDeleteAll(std::exchange(m_rows, {}));
    const RoomEngine *rooms = m_viewContext->model()->engine()->roomEngine();
    for (qint64 roomId : MainWidgetUiConfig::getFrom(m_viewContext->profile()).m_roomHistory) {
        if (roomId == -1)
            continue;
        // Ids without a room are logged and left out, because a row needs the room's type to
        // choose its picture.
        if (rooms->findRoomByRoomId(roomId).isNull()) {
            qCritical().noquote() << EngineError::msgRoomNotFoundByRoomId(roomId);
            continue;
        }
        auto *row = new RoomHistoryWidget(m_viewContext, roomId, this);
        m_rows.append(row);
        connect(row, &RoomHistoryWidget::clicked, this, &RoomHistoryWidgetList::onRoomHistoryWidgetClicked);
        addWidget(row);
    }
}

void RoomHistoryWidgetList::onProfileUpdated(const ProfileUpdatedEvent &event)
{
    // Updates can concern other settings too; comparing the two histories avoids needless
    // rebuilds.
    if (MainWidgetUiConfig::getFrom(event.oldConfigSections()).m_roomHistory
        != MainWidgetUiConfig::getFrom(event.newConfigSections()).m_roomHistory)
        updateFromConfig();
}

void RoomHistoryWidgetList::onRoomHistoryWidgetClicked(RoomHistoryWidget *row)
{
    hide();
    // Only schedules the deletion: this slot runs inside a signal from a child row, and a direct
    // delete would destroy the menu in the middle of the call.
    deleteLater();
    MainWidgetUiConfig config = MainWidgetUiConfig::getFrom(m_viewContext->profile());
    config.m_currentRoomId = row->roomId();
    config.saveTo(m_viewContext->profile());
    // In Single mode the saved current room is the whole effect; other modes also call showRoom().
    if (GeneralConfig::getFrom(ApplicationConfig::global()).m_viewMode != ViewMode::Single)
        m_viewContext->showRoom(row->roomId());
}

} // namespace navigation_pane_impl
