#pragma once

#include <QObject>
#include <QString>

class EngineEvent;
class Storage;
class UserEngine;
class UserPictureEngine;
class RoomEngine;
class RoomPictureEngine;
class UserToRoomRelationEngine;
class TextMessageEngine;
class AttachmentEngine;
class AttachmentUploadTaskEngine;
class AttachmentDownloadTaskEngine;
class LocalDataItemEngine;
class ServerPropertyEngine;
class UserSessionSnapshotEngine;

// The profile's local data model: the one way in which the client reads and changes
// its stored data, through one engine per kind of entity. Every change is announced,
// synchronously and after the write, on engineEvent.
class Engine : public QObject
{
    Q_OBJECT

public:
    // Which peer keeps this store: the server side creates missing server ids and
    // finishes user deletions itself; the client waits for the server to do both.
    enum class Side { Client, Server };

    Engine(QObject *parent, Side side) : QObject(parent), m_side(side) {}
    ~Engine() override = default;

    // The engine over the profile's storage (in practice its storage cache), which it
    // takes ownership of.
    static Engine *createImpl(Storage *storage, QObject *parent, Side side = Side::Client);

    virtual UserEngine *userEngine() const = 0;
    virtual UserPictureEngine *userPictureEngine() = 0;
    virtual RoomEngine *roomEngine() const = 0;
    virtual RoomPictureEngine *roomPictureEngine() const = 0;
    virtual UserToRoomRelationEngine *userToRoomRelationEngine() const = 0;
    virtual TextMessageEngine *textMessageEngine() const = 0;
    virtual AttachmentEngine *attachmentEngine() const = 0;
    virtual AttachmentUploadTaskEngine *attachmentUploadTaskEngine() const = 0;
    virtual AttachmentDownloadTaskEngine *attachmentDownloadTaskEngine() const = 0;
    virtual LocalDataItemEngine *localDataItemEngine() const = 0;
    virtual const QString &databaseFilePathName() const = 0;
    virtual ServerPropertyEngine *serverPropertyEngine() const = 0;
    virtual UserSessionSnapshotEngine *userSessionSnapshotEngine() const = 0;
    // Empties the storage's in-memory caches; announces nothing.
    virtual void clearStorageCache() const = 0;
    // The reads between the two see one state of the store; the calls nest and pair, and
    // nothing may be changed in between (EngineReadTransaction pairs them for a scope).
    virtual void beginReadTransaction() const = 0;
    virtual void endReadTransaction() const = 0;

    Side side() const { return m_side; }
    bool isClientSide() const { return m_side == Side::Client; }
    bool isServerSide() const { return m_side == Side::Server; }

signals:
    void engineEvent(const EngineEvent &event);
    // The writes of an event-loop turn could not be stored (disk full, I/O error) and
    // were rolled back; what the engine announced in that turn is not in the database.
    // The next turn's writes are tried afresh.
    void storageFailed(const QString &errorText);

private:
    const Side m_side;
};
