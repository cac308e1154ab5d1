/*
 * Builds the sub-engines over one shared storage and presents them as a single Engine. Whatever a
 * sub-engine emits passes through emitEngineEvent and leaves as this object's own engineEvent, so
 * listeners need only one connection. Storage failures take a separate path, through a handler
 * that emits storageFailed. The remaining methods hand out the sub-engines or forward to the
 * storage.
 */
#include "impl/EngineImpl.h"

#include "EngineEvent.h"
#include "Storage.h"
#include "impl/AttachmentDownloadTaskEngineImpl.h"
#include "impl/AttachmentEngineImpl.h"
#include "impl/AttachmentUploadTaskEngineImpl.h"
#include "impl/LocalDataItemEngineImpl.h"
#include "impl/RoomEngineImpl.h"
#include "impl/RoomPictureEngineImpl.h"
#include "impl/ServerPropertyEngineImpl.h"
#include "impl/TextMessageEngineImpl.h"
#include "impl/UserEngineImpl.h"
#include "impl/UserPictureEngineImpl.h"
#include "impl/UserSessionSnapshotEngineImpl.h"
#include "impl/UserToRoomRelationEngineImpl.h"

namespace engine_impl {

EngineImpl::EngineImpl(Storage *storage, QObject *parent, Side side)
    : Engine(parent, side)
    , m_storage(storage)
{
    // The storage joins the children ahead of the sub-engines created below, so their destructors
    // must not count on it still being there.
    m_storage->setParent(this);
    // Each sub-engine gets this object while it is still being built. The getters for engines
    // further down return nullptr until their line has run, so a constructor must not use them.
    m_userEngine = createEngine<UserEngineImpl>();
    m_userPictureEngine = createEngine<UserPictureEngineImpl>();
    m_roomEngine = createEngine<RoomEngineImpl>();
    m_roomPictureEngine = createEngine<RoomPictureEngineImpl>();
    m_userToRoomRelationEngine = createEngine<UserToRoomRelationEngineImpl>();
    m_textMessageEngine = createEngine<TextMessageEngineImpl>();
    m_attachmentEngine = createEngine<AttachmentEngineImpl>();
    m_attachmentUploadTaskEngine = createEngine<AttachmentUploadTaskEngineImpl>();
    m_attachmentDownloadTaskEngine = createEngine<AttachmentDownloadTaskEngineImpl>();
    m_localDataItemEngine = createEngine<LocalDataItemEngineImpl>();
    m_serverPropertyEngine = createEngine<ServerPropertyEngineImpl>();
    m_userSessionSnapshotEngine = createEngine<UserSessionSnapshotEngineImpl>();
    m_storage->setFailureHandler([this](const QString &errorText) { emit storageFailed(errorText); });
}

// The handler captures this, and QObject deletes the children only after the EngineImpl part is
// gone; left in place, it could emit from a half-destroyed object.
EngineImpl::~EngineImpl()
{
    // The storage goes with the children, after this engine: a failure it meets while
    // closing is no news to anybody.
    m_storage->setFailureHandler(nullptr);
}

// Works for any type with a (Storage *, Engine *) constructor and an engineEvent signal.
// Connecting here means no sub-engine can be added through it and left unheard.
template <typename EngineType>
EngineType *EngineImpl::createEngine()
{
    auto *engine = new EngineType(m_storage, this);
    connect(engine, &EngineType::engineEvent, this, &EngineImpl::emitEngineEvent);
    return engine;
}

void EngineImpl::emitEngineEvent(const EngineEvent &event)
{
    emit engineEvent(event);
}

// Converting to the base pointer needs the complete type, which is why the Impl headers are
// included here.
UserEngine *EngineImpl::userEngine() const
{
    return m_userEngine;
}

UserPictureEngine *EngineImpl::userPictureEngine()
{
    return m_userPictureEngine;
}

RoomEngine *EngineImpl::roomEngine() const
{
    return m_roomEngine;
}

RoomPictureEngine *EngineImpl::roomPictureEngine() const
{
    return m_roomPictureEngine;
}

UserToRoomRelationEngine *EngineImpl::userToRoomRelationEngine() const
{
    return m_userToRoomRelationEngine;
}

TextMessageEngine *EngineImpl::textMessageEngine() const
{
    return m_textMessageEngine;
}

AttachmentEngine *EngineImpl::attachmentEngine() const
{
    return m_attachmentEngine;
}

AttachmentUploadTaskEngine *EngineImpl::attachmentUploadTaskEngine() const
{
    return m_attachmentUploadTaskEngine;
}

AttachmentDownloadTaskEngine *EngineImpl::attachmentDownloadTaskEngine() const
{
    return m_attachmentDownloadTaskEngine;
}

LocalDataItemEngine *EngineImpl::localDataItemEngine() const
{
    return m_localDataItemEngine;
}

const QString &EngineImpl::databaseFilePathName() const
{
    return m_storage->databaseFilePathName();
}

ServerPropertyEngine *EngineImpl::serverPropertyEngine() const
{
    return m_serverPropertyEngine;
}

UserSessionSnapshotEngine *EngineImpl::userSessionSnapshotEngine() const
{
    return m_userSessionSnapshotEngine;
}

void EngineImpl::clearStorageCache() const
{
    m_storage->clearCache();
}

// Nothing here counts or pairs the calls; matching this with endReadTransaction is up to the
// caller.
void EngineImpl::beginReadTransaction() const
{
    m_storage->beginReadTransaction();
}

void EngineImpl::endReadTransaction() const
{
    m_storage->endReadTransaction();
}

} // namespace engine_impl
