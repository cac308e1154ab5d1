#pragma once

// The intercom seen per room and per profile: who listens, talks, watches and streams in
// a room, whether anybody receives what I send, and whom I can call.

#include "prime/FlatSet.h"

#include <QObject>
#include <QString>

class CRoom;
class ModelEvent;

// Which members of a room listen, talk, watch video and stream video there.
class RoomIntercomSummary
{
public:
    RoomIntercomSummary() = default;
    RoomIntercomSummary(const FlatSet<qint64> &listenInRoomUserIds, const FlatSet<qint64> &talkToRoomUserIds,
                        const FlatSet<qint64> &watchVideoInRoomUserIds, const FlatSet<qint64> &streamVideoToRoomUserIds)
        : m_listenInRoomUserIds(listenInRoomUserIds)
        , m_talkToRoomUserIds(talkToRoomUserIds)
        , m_watchVideoInRoomUserIds(watchVideoInRoomUserIds)
        , m_streamVideoToRoomUserIds(streamVideoToRoomUserIds)
    {
    }

    const FlatSet<qint64> &listenInRoomUserIds() const { return m_listenInRoomUserIds; }
    const FlatSet<qint64> &talkToRoomUserIds() const { return m_talkToRoomUserIds; }
    const FlatSet<qint64> &watchVideoInRoomUserIds() const { return m_watchVideoInRoomUserIds; }
    const FlatSet<qint64> &streamVideoToRoomUserIds() const { return m_streamVideoToRoomUserIds; }
    bool isActive() const
    {
        return !m_listenInRoomUserIds.isEmpty() || !m_talkToRoomUserIds.isEmpty()
            || !m_watchVideoInRoomUserIds.isEmpty() || !m_streamVideoToRoomUserIds.isEmpty();
    }

    friend bool operator==(const RoomIntercomSummary &a, const RoomIntercomSummary &b)
    {
        return a.m_listenInRoomUserIds == b.m_listenInRoomUserIds && a.m_talkToRoomUserIds == b.m_talkToRoomUserIds
            && a.m_watchVideoInRoomUserIds == b.m_watchVideoInRoomUserIds
            && a.m_streamVideoToRoomUserIds == b.m_streamVideoToRoomUserIds;
    }
    friend bool operator!=(const RoomIntercomSummary &a, const RoomIntercomSummary &b) { return !(a == b); }

    QString toString() const;

private:
    FlatSet<qint64> m_listenInRoomUserIds;
    FlatSet<qint64> m_talkToRoomUserIds;
    FlatSet<qint64> m_watchVideoInRoomUserIds;
    FlatSet<qint64> m_streamVideoToRoomUserIds;
};

// A room's intercom summary, recomputed when a user's intercom change touches the room.
class RoomIntercomSummaryHolder : public QObject
{
public:
    explicit RoomIntercomSummaryHolder(CRoom *room);

    const RoomIntercomSummary &roomIntercomSummary() const { return m_roomIntercomSummary; }
    RoomIntercomSummary createRoomIntercomSummary() const;
    void onModelEvent(const ModelEvent &event);

private:
    CRoom *m_room;
    RoomIntercomSummary m_roomIntercomSummary;
};

class Model;

// Whether anybody hears, or watches, what my user sends. One per model.
class IntercomRoutesWatcher : public QObject
{
    Q_OBJECT

public:
    static IntercomRoutesWatcher *instance(Model *model);

    bool hasAudioRoutes() const { return m_hasAudioRoutes; }
    bool hasVideoRoutes() const { return m_hasVideoRoutes; }

signals:
    void changed();

public slots:
    void onModelEvent(const ModelEvent &event);

private:
    explicit IntercomRoutesWatcher(Model *model);
    void refresh();

    Model *m_model;
    bool m_hasAudioRoutes = false;
    bool m_hasVideoRoutes = false;
};

class EngineEvent;

// The members of a room that can be called now: logged in, not me, and not already
// listening to the room over the intercom. One per model and room.
class CallebleUsersWatcher : public QObject
{
    Q_OBJECT

public:
    static CallebleUsersWatcher *instance(qint64 roomId, Model *model);

    const FlatSet<qint64> &callebleUserIds() const { return m_callebleUserIds; }
    void refresh();

signals:
    void changed();

public slots:
    void onModelEvent(const ModelEvent &event);
    void onEngineEvent(const EngineEvent &event);

private:
    CallebleUsersWatcher(qint64 roomId, Model *model);

    qint64 m_roomId;
    Model *m_model;
    FlatSet<qint64> m_callebleUserIds;
};

