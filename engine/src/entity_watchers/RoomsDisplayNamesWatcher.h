#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class Engine;
class EngineEvent;
class Room;

// Cached room id and viewer user id to the composed name.
class RoomDisplayNameHash
{
public:
    // A null string when nothing is cached for the pair.
    QString value(qint64 roomId, qint64 myUserId) const { return m_names.value(roomId).value(myUserId); }
    void insert(qint64 roomId, qint64 myUserId, const QString &name) { m_names[roomId].insert(myUserId, name); }
    void removeByRoomId(qint64 roomId) { m_names.remove(roomId); }

private:
    QHash<qint64, QHash<qint64, QString>> m_names;
};

// The names of rooms as a given user sees them: a public room under its own name, a
// private room under the other members' names. One per engine; kept current from the
// engine's events.
class RoomsDisplayNamesWatcher : public QObject
{
    Q_OBJECT

public:
    static RoomsDisplayNamesWatcher *instance(Engine *engine);

    QString roomDisplayName(qint64 roomId, qint64 myUserId);

signals:
    void roomDisplayNameChanged(qint64 roomId, qint64 myUserId);

private slots:
    void onEngineEvent(const EngineEvent &event);

private:
    explicit RoomsDisplayNamesWatcher(Engine *engine);

    QString composeRoomDisplayName(const Room &room, qint64 myUserId) const;
    void checkRoomDisplayNameChanged(qint64 roomId);

    Engine *m_engine;
    RoomDisplayNameHash m_roomDisplayNameHash;
};
