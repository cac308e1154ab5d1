/*
 * Carries four sets of room ids, one for each combination of audio or video with receiving or
 * sending. No user id is among the fields, as the summary belongs to the sender.
 */
#pragma once

#include "core/Message.h"

namespace client_server_protocol {

// Sets the intercom summary of the sending user: the rooms it listens in, talks to,
// watches video in and streams video to.
class SetUserIntercomSummaryRequest : public Message<SetUserIntercomSummaryRequest, Request>
{
    OMBRIX_MESSAGE(SetUserIntercomSummaryRequest)

public:
    SetUserIntercomSummaryRequest() = default;
    // The four sets share one type, so a swapped pair still compiles. The order is listen, talk,
    // watch, stream, as in the field list.
    SetUserIntercomSummaryRequest(int requestId, const FlatSet<qint64> &listenInRoomIds,
                                  const FlatSet<qint64> &talkToRoomIds, const FlatSet<qint64> &watchVideoInRoomIds,
                                  const FlatSet<qint64> &streamVideoToRoomIds)
        : Message(requestId), m_listenInRoomIds(listenInRoomIds), m_talkToRoomIds(talkToRoomIds),
          m_watchVideoInRoomIds(watchVideoInRoomIds), m_streamVideoToRoomIds(streamVideoToRoomIds)
    {
    }

    const FlatSet<qint64> &listenInRoomIds() const { return m_listenInRoomIds; }
    const FlatSet<qint64> &talkToRoomIds() const { return m_talkToRoomIds; }
    const FlatSet<qint64> &watchVideoInRoomIds() const { return m_watchVideoInRoomIds; }
    const FlatSet<qint64> &streamVideoToRoomIds() const { return m_streamVideoToRoomIds; }

    // A room may be in several sets: with two-way audio and no video in room 7, the first two sets
    // hold 7 and the last two are empty.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_listenInRoomIds, IdSet),
        OMBRIX_FIELD(m_talkToRoomIds, IdSet),
        OMBRIX_FIELD(m_watchVideoInRoomIds, IdSet),
        OMBRIX_FIELD(m_streamVideoToRoomIds, IdSet))

private:
    FlatSet<qint64> m_listenInRoomIds;
    FlatSet<qint64> m_talkToRoomIds;
    FlatSet<qint64> m_watchVideoInRoomIds;
    FlatSet<qint64> m_streamVideoToRoomIds;
};

} // namespace client_server_protocol
