#pragma once

// Facts about one room that many views share, one watcher per room and model.

#include "prime/FlatSet.h"

#include <QObject>

class EngineEvent;
class Model;
class ModelEvent;

// The members of a room who are logged in.
class InRoomOnlineUsersWatcher : public QObject
{
    Q_OBJECT

public:
    static InRoomOnlineUsersWatcher *instance(qint64 roomId, Model *model);

    const FlatSet<qint64> &onlineUserIds() const { return m_onlineUserIds; }
    FlatSet<qint64> getOnlineUserIds() const;
    void refreshOnlineUsers();

signals:
    void changed(const FlatSet<qint64> &onlineUserIds, const FlatSet<qint64> &oldOnlineUserIds);

public slots:
    void onModelEvent(const ModelEvent &event);
    void onEngineEvent(const EngineEvent &event);

private:
    InRoomOnlineUsersWatcher(qint64 roomId, Model *model);

    qint64 m_roomId;
    Model *m_model;
    FlatSet<qint64> m_onlineUserIds;
};

// Announces changes of the room's display name as my user sees it.
class RoomDisplayNameWatcher : public QObject
{
    Q_OBJECT

public:
    static RoomDisplayNameWatcher *instance(qint64 roomId, Model *model);

signals:
    void changed();

public slots:
    void onRoomDisplayNameChanged(qint64 roomId, qint64 myUserId);

private:
    RoomDisplayNameWatcher(qint64 roomId, Model *model);

    qint64 m_roomId;
    Model *m_model;
};
