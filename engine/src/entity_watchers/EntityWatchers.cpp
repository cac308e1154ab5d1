/*
 * Filters the single signal Engine::engineEvent down to signals about one id. Each constructor
 * connects its slot, so a watcher listens from construction on and needs no start call; Qt drops
 * the connection when either side is destroyed. A slot settles the type of an event before as()
 * casts it, then compares ids and emits. The watchers share no state, and the transfer task
 * classes share the helpers below.
 */
#include "EntityWatchers.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "UserPicture.h"
#include "UserPictureEngine.h"

namespace {

// The cast is unchecked: the caller must have tested event.type() first, because a wrong Event
// type is undefined behaviour.
template <typename Event>
const Event &as(const EngineEvent &event)
{
    return static_cast<const Event &>(event);
}

// The attachment a transfer task event is about; 0 for other events.
qint64 transferTaskAttachmentId(const EngineEvent &event, bool upload)
{
    // A task event of the other direction also gives 0, so one call answers both "which
    // attachment" and "is it my direction". Creations are included for AttachmentPresenter; the
    // two task watchers let them pass without a signal.
    switch (event.type()) {
    case EngineEventType::AttachmentUploadTaskCreated:
        return upload ? as<AttachmentUploadTaskCreatedEngineEvent>(event).attachmentUploadTask().attachmentId() : 0;
    case EngineEventType::AttachmentUploadTaskUpdated:
        return upload ? as<AttachmentUploadTaskUpdatedEngineEvent>(event).attachmentUploadTask().attachmentId() : 0;
    case EngineEventType::AttachmentUploadTaskDeleted:
        return upload ? as<AttachmentUploadTaskDeletedEngineEvent>(event).deletedAttachmentUploadTask().attachmentId()
                      : 0;
    case EngineEventType::AttachmentDownloadTaskCreated:
        return upload ? 0 : as<AttachmentDownloadTaskCreatedEngineEvent>(event).attachmentDownloadTask().attachmentId();
    case EngineEventType::AttachmentDownloadTaskUpdated:
        return upload ? 0 : as<AttachmentDownloadTaskUpdatedEngineEvent>(event).attachmentDownloadTask().attachmentId();
    case EngineEventType::AttachmentDownloadTaskDeleted:
        return upload ? 0
                      : as<AttachmentDownloadTaskDeletedEngineEvent>(event)
                            .deletedAttachmentDownloadTask()
                            .attachmentId();
    default:
        return 0;
    }
}

// Does not tell uploads from downloads; the task watchers have already settled the direction
// through transferTaskAttachmentId().
bool isTransferTaskUpdate(const EngineEvent &event)
{
    return event.type() == EngineEventType::AttachmentUploadTaskUpdated
        || event.type() == EngineEventType::AttachmentDownloadTaskUpdated;
}

bool isTransferTaskDeletion(const EngineEvent &event)
{
    return event.type() == EngineEventType::AttachmentUploadTaskDeleted
        || event.type() == EngineEventType::AttachmentDownloadTaskDeleted;
}

} // namespace

RoomWatcher::RoomWatcher(qint64 roomId, Engine *engine, QObject *parent)
    : QObject(parent)
    , m_roomId(roomId)
{
    // With this as the receiver, the connection ends with the watcher, so the engine does not call
    // a destroyed object.
    connect(engine, &Engine::engineEvent, this, &RoomWatcher::onEngineEvent);
}

void RoomWatcher::onEngineEvent(const EngineEvent &event)
{
    if (event.type() == EngineEventType::RoomUpdated && as<RoomUpdatedEngineEvent>(event).roomId() == m_roomId) {
        // The specific signal comes first, then the combined one. A receiver connected to both is
        // called twice for one event. The watcher must survive the slots of the first signal,
        // because the second is emitted from the same object; the other paired signals here follow
        // the same pattern.
        emit roomUpdated();
        emit roomUpdatedOrDeleted();
    } else if (event.type() == EngineEventType::RoomDeleted
               && as<RoomDeletedEngineEvent>(event).roomId() == m_roomId) {
        emit roomDeleted();
        emit roomUpdatedOrDeleted();
    }
}

ServerPropertyWatcher::ServerPropertyWatcher(const ServerPropertyType &serverPropertyType, Engine *engine,
                                             QObject *parent)
    : QObject(parent)
    , m_serverPropertyType(serverPropertyType)
{
    connect(engine, &Engine::engineEvent, this, &ServerPropertyWatcher::onEngineEvent);
}

void ServerPropertyWatcher::onEngineEvent(const EngineEvent &event)
{
    if (event.type() != EngineEventType::ServerPropertyChanged)
        return;
    const auto &changed = as<ServerPropertyChangedEngineEvent>(event);
    // The event itself is passed on by reference, so a receiver gets the property from it without
    // a query, and must copy what it wants to keep.
    if (changed.serverProperty().type() == m_serverPropertyType)
        emit serverPropertyChanged(changed);
}

TextMessageWatcher::TextMessageWatcher(qint64 textMessageId, Engine *engine, QObject *parent)
    : QObject(parent)
    , m_textMessageId(textMessageId)
{
    connect(engine, &Engine::engineEvent, this, &TextMessageWatcher::onEngineEvent);
}

void TextMessageWatcher::onEngineEvent(const EngineEvent &event)
{
    if (event.type() == EngineEventType::TextMessagesUpdated) {
        const auto &updated = as<TextMessagesUpdatedEngineEvent>(event);
        // One update event can carry many messages, so the watched one is looked up in the batch.
        // A null result means that the batch does not concern this watcher.
        const TextMessage message = updated.textMessages().findByTextMessageId(m_textMessageId);
        if (!message.isNull())
            emit textMessageUpdated(message, updated.oldTextMessages().findByTextMessageId(m_textMessageId));
    } else if (event.type() == EngineEventType::TextMessageDeleted
               && as<TextMessageDeletedEngineEvent>(event).deletedTextMessage().textMessageId() == m_textMessageId) {
        emit textMessageDeleted();
    }
}

// Keeps the engine pointer, because userPictureData() queries it later; the engine must still
// exist at each such call.
UserPictureWatcher::UserPictureWatcher(qint64 userId, Engine *engine, QObject *parent)
    : QObject(parent)
    , m_userId(userId)
    , m_engine(engine)
{
    connect(engine, &Engine::engineEvent, this, &UserPictureWatcher::onEngineEvent);
}

QByteArray UserPictureWatcher::userPictureData() const
{
    // Read afresh on each call rather than cached, so a receiver of changed() that calls this gets
    // what is stored at that moment.
    const UserPicture picture = m_engine->userPictureEngine()->findUserPictureByUserId(m_userId);
    return picture.isNull() ? QByteArray() : picture.imageData();
}

void UserPictureWatcher::onEngineEvent(const EngineEvent &event)
{
    // No event class exists for the creation of a picture; a stored picture is announced
    // as changed.
    if ((event.type() == EngineEventType::UserPictureChanged
         && as<UserPictureChangedEngineEvent>(event).userId() == m_userId)
        || (event.type() == EngineEventType::UserPictureDeleted
            && as<UserPictureDeletedEngineEvent>(event).userId() == m_userId))
        emit changed();
}

UserToRoomRelationWatcher::UserToRoomRelationWatcher(qint64 userId, qint64 roomId, Engine *engine, QObject *parent)
    : QObject(parent)
    , m_userId(userId)
    , m_roomId(roomId)
{
    connect(engine, &Engine::engineEvent, this, &UserToRoomRelationWatcher::onEngineEvent);
}

void UserToRoomRelationWatcher::onEngineEvent(const EngineEvent &event)
{
    if (event.type() == EngineEventType::UserToRoomRelationUpdated) {
        const auto &updated = as<UserToRoomRelationUpdatedEngineEvent>(event);
        // Both ids must match: a watcher for user 5 in room 9 ignores an update of user 5 in room
        // 8.
        if (updated.userId() == m_userId && updated.roomId() == m_roomId) {
            emit userToRoomRelationUpdated();
            emit userToRoomRelationUpdatedOrDeleted();
        }
    } else if (event.type() == EngineEventType::UserToRoomRelationDeleted) {
        const auto &deleted = as<UserToRoomRelationDeletedEngineEvent>(event);
        if (deleted.userId() == m_userId && deleted.roomId() == m_roomId) {
            emit userToRoomRelationDeleted();
            emit userToRoomRelationUpdatedOrDeleted();
        }
    }
}

UserWatcher::UserWatcher(qint64 userId, Engine *engine, QObject *parent)
    : QObject(parent)
    , m_userId(userId)
{
    connect(engine, &Engine::engineEvent, this, &UserWatcher::onEngineEvent);
}

void UserWatcher::onEngineEvent(const EngineEvent &event)
{
    // An update carries the whole user, while a deletion carries only the id, hence the different
    // ways to reach it.
    if (event.type() == EngineEventType::UserUpdated && as<UserUpdatedEngineEvent>(event).user().userId() == m_userId) {
        emit userUpdated();
        emit userUpdatedOrDeleted();
    } else if (event.type() == EngineEventType::UserDeleted
               && as<UserDeletedEngineEvent>(event).userId() == m_userId) {
        emit userDeleted();
        emit userUpdatedOrDeleted();
    }
}

AttachmentWatcher::AttachmentWatcher(qint64 attachmentId, Engine *engine, QObject *parent)
    : QObject(parent)
    , m_attachmentId(attachmentId)
{
    connect(engine, &Engine::engineEvent, this, &AttachmentWatcher::onEngineEvent);
}

// Reacts to the attachment itself only; progress of its transfers is left to the two task watchers
// and AttachmentPresenter.
void AttachmentWatcher::onEngineEvent(const EngineEvent &event)
{
    if (event.type() == EngineEventType::AttachmentUpdated
        && as<AttachmentUpdatedEngineEvent>(event).attachment().attachmentId() == m_attachmentId) {
        emit attachmentUpdated();
        emit attachmentUpdatedOrDeleted();
    } else if (event.type() == EngineEventType::AttachmentDeleted
               && as<AttachmentDeletedEngineEvent>(event).attachmentId() == m_attachmentId) {
        emit attachmentDeleted();
        emit attachmentUpdatedOrDeleted();
    }
}

AttachmentUploadTaskWatcher::AttachmentUploadTaskWatcher(qint64 attachmentId, Engine *engine, QObject *parent)
    : QObject(parent)
    , m_attachmentId(attachmentId)
{
    connect(engine, &Engine::engineEvent, this, &AttachmentUploadTaskWatcher::onEngineEvent);
}

void AttachmentUploadTaskWatcher::onEngineEvent(const EngineEvent &event)
{
    // Drops download events and unrelated events, for which the helper gives 0. The watched id
    // must therefore not be 0.
    if (transferTaskAttachmentId(event, true) != m_attachmentId)
        return;
    // A created task passes the id test but matches neither branch, so it causes no signal.
    if (isTransferTaskUpdate(event)) {
        emit attachmentUploadTaskUpdated();
        emit attachmentUploadTaskUpdatedOrDeleted();
    } else if (isTransferTaskDeletion(event)) {
        emit attachmentUploadTaskDeleted();
        emit attachmentUploadTaskUpdatedOrDeleted();
    }
}

AttachmentDownloadTaskWatcher::AttachmentDownloadTaskWatcher(qint64 attachmentId, Engine *engine, QObject *parent)
    : QObject(parent)
    , m_attachmentId(attachmentId)
{
    connect(engine, &Engine::engineEvent, this, &AttachmentDownloadTaskWatcher::onEngineEvent);
}

void AttachmentDownloadTaskWatcher::onEngineEvent(const EngineEvent &event)
{
    // The false argument selects downloads; an upload task of the same attachment gives 0 and ends
    // here.
    if (transferTaskAttachmentId(event, false) != m_attachmentId)
        return;
    if (isTransferTaskUpdate(event)) {
        emit attachmentDownloadTaskUpdated();
        emit attachmentDownloadTaskUpdatedOrDeleted();
    } else if (isTransferTaskDeletion(event)) {
        emit attachmentDownloadTaskDeleted();
        emit attachmentDownloadTaskUpdatedOrDeleted();
    }
}

AttachmentPresenter::AttachmentPresenter(qint64 attachmentId, Engine *engine, QObject *parent)
    : QObject(parent)
    , m_attachmentId(attachmentId)
{
    connect(engine, &Engine::engineEvent, this, &AttachmentPresenter::onEngineEvent);
}

// Reduces an event to one attachment id, then compares once. Created, updated and deleted tasks of
// both directions count, as do updates and deletion of the attachment.
void AttachmentPresenter::onEngineEvent(const EngineEvent &event)
{
    qint64 attachmentId = 0;
    if (event.type() == EngineEventType::AttachmentUpdated)
        attachmentId = as<AttachmentUpdatedEngineEvent>(event).attachment().attachmentId();
    else if (event.type() == EngineEventType::AttachmentDeleted)
        attachmentId = as<AttachmentDeletedEngineEvent>(event).attachmentId();
    else
        attachmentId = qMax(transferTaskAttachmentId(event, true), transferTaskAttachmentId(event, false));
    // The test against 0 keeps a presenter built for id 0 from signalling on every unrelated
    // event.
    if (attachmentId == m_attachmentId && attachmentId != 0)
        emit changed();
}
