#pragma once

#include "prime/FlatSet.h"

#include <QObject>

class TextMessage;
class ViewContext;

namespace meetings_view_impl {

// Which messages the schedule shows: meetings, of the selected rooms (all rooms when
// none is selected). The selection is kept in the profile's MeetingsViewConfig.
class MeetingsFilter : public QObject
{
    Q_OBJECT

public:
    MeetingsFilter(ViewContext *viewContext, QObject *parent);

    // True for a message to leave out.
    bool filter(const TextMessage &textMessage) const;
    bool filter(qint64 textMessageId) const;
    // For a meeting message of the room: true to leave it out.
    bool filterMeetingOfRoom(qint64 roomId) const;

    const FlatSet<qint64> &selectedRoomIds() const { return m_selectedRoomIds; }
    // Stores and saves a changed selection and announces it; the same one does nothing.
    void setSelectedRoomsIds(const FlatSet<qint64> &roomIds);

signals:
    void updated();

private:
    ViewContext *m_viewContext;
    FlatSet<qint64> m_selectedRoomIds;
};

} // namespace meetings_view_impl
