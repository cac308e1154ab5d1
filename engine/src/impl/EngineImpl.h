/*
 * Declares the Engine that joins the sub-engines under one object and one event signal. The
 * sub-engine classes are only forward declared, so users of this header do not depend on their
 * definitions.
 */
#pragma once

#include "Engine.h"

class Storage;

namespace engine_impl {

class UserEngineImpl;
class UserPictureEngineImpl;
class RoomEngineImpl;
class RoomPictureEngineImpl;
class UserToRoomRelationEngineImpl;
class TextMessageEngineImpl;
class AttachmentEngineImpl;
class AttachmentUploadTaskEngineImpl;
class AttachmentDownloadTaskEngineImpl;
class LocalDataItemEngineImpl;
class ServerPropertyEngineImpl;
class UserSessionSnapshotEngineImpl;

// The Engine over a storage, which it takes ownership of (its first child).
class EngineImpl : public Engine
{
    Q_OBJECT

public:
    // The storage must be a heap object with no other owner, since it is deleted along with this
    // engine. Side defaults to the client and is passed to the base class.
    EngineImpl(Storage *storage, QObject *parent, Side side = Side::Client);
    ~EngineImpl() override;

    // The getters return pointers that stay owned by this engine and must not be deleted or kept
    // beyond its life.
    UserEngine *userEngine() const override;
    UserPictureEngine *userPictureEngine() override;
    RoomEngine *roomEngine() const override;
    RoomPictureEngine *roomPictureEngine() const override;
    UserToRoomRelationEngine *userToRoomRelationEngine() const override;
    TextMessageEngine *textMessageEngine() const override;
    AttachmentEngine *attachmentEngine() const override;
    AttachmentUploadTaskEngine *attachmentUploadTaskEngine() const override;
    AttachmentDownloadTaskEngine *attachmentDownloadTaskEngine() const override;
    LocalDataItemEngine *localDataItemEngine() const override;
    const QString &databaseFilePathName() const override;
    ServerPropertyEngine *serverPropertyEngine() const override;
    UserSessionSnapshotEngine *userSessionSnapshotEngine() const override;
    // Const because the engine's own members do not change; the call still acts on the storage
    // behind the pointer.
    void clearStorageCache() const override;
    void beginReadTransaction() const override;
    void endReadTransaction() const override;

private slots:
    // The single point through which events of the sub-engines pass on their way out.
    void emitEngineEvent(const EngineEvent &event);

private:
    // Defined in the source file, which is enough because only the constructor there uses it.
    template <typename EngineType>
    EngineType *createEngine();

    Storage *m_storage;
    // Null until the constructor creates them, in the order listed here.
    UserEngineImpl *m_userEngine = nullptr;
    UserPictureEngineImpl *m_userPictureEngine = nullptr;
    RoomEngineImpl *m_roomEngine = nullptr;
    RoomPictureEngineImpl *m_roomPictureEngine = nullptr;
    UserToRoomRelationEngineImpl *m_userToRoomRelationEngine = nullptr;
    TextMessageEngineImpl *m_textMessageEngine = nullptr;
    AttachmentEngineImpl *m_attachmentEngine = nullptr;
    AttachmentUploadTaskEngineImpl *m_attachmentUploadTaskEngine = nullptr;
    AttachmentDownloadTaskEngineImpl *m_attachmentDownloadTaskEngine = nullptr;
    LocalDataItemEngineImpl *m_localDataItemEngine = nullptr;
    ServerPropertyEngineImpl *m_serverPropertyEngine = nullptr;
    UserSessionSnapshotEngineImpl *m_userSessionSnapshotEngine = nullptr;
};

} // namespace engine_impl
