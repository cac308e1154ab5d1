/*
 * Decides which messages the schedule leaves out, so true means hidden. For meetings, both filter
 * overloads lead to the room test, which reads the selection loaded from the profile at
 * construction. setSelectedRoomsIds replaces that selection, saves it and then emits updated.
 */
#include "impl/MeetingsFilter.h"

#include "impl/MeetingsViewConfig.h"

#include "Engine.h"
#include "Model.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "TextMessageType.h"
#include "ViewContext.h"
#include "application_config/Profile.h"

namespace meetings_view_impl {

MeetingsFilter::MeetingsFilter(ViewContext *viewContext, QObject *parent)
    : QObject(parent)
    , m_viewContext(viewContext)
    , m_selectedRoomIds(MeetingsViewConfig::getFrom(viewContext->profile()).m_selectedRoomIds)
{
}

bool MeetingsFilter::filter(const TextMessage &textMessage) const
{
    if (textMessage.textMessageType() != TextMessageType::Meeting)
        return true;
    return filterMeetingOfRoom(textMessage.roomId());
}

bool MeetingsFilter::filterMeetingOfRoom(qint64 roomId) const
{
    return !m_selectedRoomIds.isEmpty() && !m_selectedRoomIds.contains(roomId);
}

bool MeetingsFilter::filter(qint64 textMessageId) const
{
    return filter(m_viewContext->model()->engine()->textMessageEngine()->findTextMessageByTextMessageId(textMessageId));
}

void MeetingsFilter::setSelectedRoomsIds(const FlatSet<qint64> &roomIds)
{
    if (roomIds == m_selectedRoomIds)
        return;
    m_selectedRoomIds = roomIds;
    // Read afresh, so the config's other settings are written back as they stand in the profile.
    MeetingsViewConfig config = MeetingsViewConfig::getFrom(m_viewContext->profile());
    config.m_selectedRoomIds = roomIds;
    config.saveTo(m_viewContext->profile());
    // Comes last, so receivers already read the new selection.
    emit updated();
}

} // namespace meetings_view_impl
