/*
 * Declares the runtime state kept per room and the pool that owns it. Ownership is a chain of
 * QObject parents, from the model to RoomPool to CRoom, so deleting one level deletes those below.
 * Events travel the other way through modelEvent, from room to pool.
 */
#pragma once

#include "MasterIntercomState.h"
#include "UserIntercomSummary.h"

#include <QList>
#include <QObject>
#include <QString>

class CallPeers;
class EngineEvent;
class RoomIntercomSummary;
class RoomIntercomSummaryHolder;
class LocalTypingStates;
class Model;
class ModelEvent;
class RemoteTypingStates;
class RoomPool;
class RoomRemoteControlSummary;
class TextMessageSearch;

// The transient state of one room: typing, text search, remote control, my intercom
// switches and the screen-sharing flag.
class CRoom : public QObject
{
    Q_OBJECT

public:
    // Makes the pool its parent but does not enter the pool's list; RoomPool::getOrCreateCRoom
    // does that and connects the signal.
    CRoom(qint64 roomId, RoomPool *pool);

    qint64 roomId() const { return m_roomId; }
    RoomPool *pool() const { return m_pool; }
    LocalTypingStates *localTypingStates() const { return m_localTypingStates; }
    RemoteTypingStates *remoteTypingStates() const { return m_remoteTypingStates; }
    CallPeers *callPeers() const { return m_callPeers; }
    const MasterIntercomState &masterIntercomState() const { return m_masterIntercomState; }
    RoomIntercomSummaryHolder *roomIntercomSummaryHolder() const { return m_roomIntercomSummaryHolder; }
    const RoomIntercomSummary &roomIntercomSummary() const;
    TextMessageSearch *textMessageSearch() const { return m_textMessageSearch; }
    RoomRemoteControlSummary *roomRemoteControlSummary() const { return m_roomRemoteControlSummary; }
    bool isScreenSharingEnabled() const { return m_screenSharingEnabled; }

    // Both setters emit modelEvent only when the value differs from the stored one.
    void setScreenSharingEnabled(bool enabled);
    void setMasterIntercomState(const MasterIntercomState &state);

signals:
    void modelEvent(const ModelEvent &event);

private:
    qint64 m_roomId;
    RoomPool *m_pool;
    LocalTypingStates *m_localTypingStates;
    RemoteTypingStates *m_remoteTypingStates;
    CallPeers *m_callPeers;
    MasterIntercomState m_masterIntercomState;
    RoomIntercomSummaryHolder *m_roomIntercomSummaryHolder;
    TextMessageSearch *m_textMessageSearch;
    RoomRemoteControlSummary *m_roomRemoteControlSummary;
    bool m_screenSharingEnabled = false;
};

// One CRoom per stored room, kept in step with room creation and deletion.
class RoomPool : public QObject
{
    Q_OBJECT

public:
    explicit RoomPool(Model *model);

    Model *model() const { return m_model; }
    const QList<CRoom *> &cRooms() const { return m_cRooms; }
    const QString &roomsSearchPhrase() const { return m_roomsSearchPhrase; }

    // A linear search; null when the pool has no object for the room.
    CRoom *findCRoomByRoomId(qint64 roomId) const;
    // Creates the object on the first call for an id and returns that same one until a sync drops
    // the room.
    CRoom *getOrCreateCRoom(qint64 roomId);
    // Deletes the objects of rooms the engine no longer has and creates the missing ones, so a
    // kept CRoom pointer must not be used after its room is gone.
    void syncWithEngine();
    // Announced on every call.
    void setRoomsSearchPhrase(const QString &phrase);
    // My switches over all rooms as my user's intercom summary.
    UserIntercomSummary summarizedMasterIntercomStates() const;
    void onEngineEvent(const EngineEvent &event);

signals:
    void modelEvent(const ModelEvent &event);

private:
    Model *m_model;
    QList<CRoom *> m_cRooms;
    QString m_roomsSearchPhrase;
};
