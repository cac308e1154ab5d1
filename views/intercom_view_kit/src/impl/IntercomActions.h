#pragma once

#include <QObject>

class ViewContext;

namespace intercom_view_kit_impl {

class ListenInRoomAction;
class StreamVideoToRoomAction;
class TalkToRoomAction;
class WatchVideoInRoomAction;

// The four intercom actions of one room, shared by every button of the room.
class IntercomActions : public QObject
{
    Q_OBJECT
public:
    IntercomActions(qint64 roomId, ViewContext *viewContext, QObject *parent);

    // The room's set, a child of the context created on first use.
    static IntercomActions *instance(qint64 roomId, ViewContext *viewContext);

    qint64 roomId() const { return m_roomId; }
    ListenInRoomAction *listenInRoomAction() const { return m_listenInRoomAction; }
    TalkToRoomAction *talkToRoomAction() const { return m_talkToRoomAction; }
    WatchVideoInRoomAction *watchVideoInRoomAction() const { return m_watchVideoInRoomAction; }
    StreamVideoToRoomAction *streamVideoToRoomAction() const { return m_streamVideoToRoomAction; }

private:
    qint64 m_roomId;
    ListenInRoomAction *m_listenInRoomAction;
    TalkToRoomAction *m_talkToRoomAction;
    WatchVideoInRoomAction *m_watchVideoInRoomAction;
    StreamVideoToRoomAction *m_streamVideoToRoomAction;
};

} // namespace intercom_view_kit_impl
