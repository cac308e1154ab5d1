/*
 * Keeps attachments in the storage and announces each change as an engine event once the DAO call
 * has been made. Creation and update guard one rule: an attachment carries the same room id as its
 * text message. A call that is refused logs the reason and returns without writing or emitting.
 * Batch and state changes are routed through the single-attachment methods, so they share the same
 * checks and events, while the queries go straight to the DAO.
 */
#include "impl/AttachmentEngineImpl.h"

#include "AttachmentDao.h"
#include "AttachmentDownloadTaskDao.h"
#include "AttachmentUploadTaskDao.h"
#include "Engine.h"
#include "EngineError.h"
#include "EngineEvents.h"
#include "Storage.h"
#include "TextMessageDao.h"

#include <QDateTime>
#include <QDebug>

namespace engine_impl {

AttachmentEngineImpl::AttachmentEngineImpl(Storage *storage, Engine *engine)
    : AttachmentEngine(engine)
    , m_storage(storage)
    , m_engine(engine)
{
}

// Takes the room id from the text message, so the two agree without a further check. If the text
// message does not exist, nothing is stored and a default-constructed Attachment comes back, which
// the caller has to test for.
Attachment AttachmentEngineImpl::createAttachment(qint64 textMessageId, const QString &fileName, qint64 fileSize)
{
    const TextMessage textMessage = m_storage->textMessageDao()->findTextMessageByTextMessageId(textMessageId);
    if (textMessage.isNull()) {
        qCritical().noquote() << "TextMessage not found by textMessageId=" + QString::number(textMessageId);
        return Attachment();
    }
    // Read once so that the creation time and the modification time of a new attachment are
    // identical.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const Attachment attachment(m_storage->attachmentDao()->nextAttachmentId(), textMessageId, textMessage.roomId(),
                                AttachmentState::Initial, fileName, fileSize, QByteArray(), AttachmentProperties(),
                                now, now);
    m_storage->attachmentDao()->insertAttachment(attachment);
    emit engineEvent(AttachmentCreatedEngineEvent(attachment, true));
    return attachment;
}

// An attachment with room id 5 whose text message is in room 7 is refused. It only reads and logs,
// so updateAttachment can call it before it deletes anything.
bool AttachmentEngineImpl::isTextMessageOfAttachmentValid(const Attachment &attachment) const
{
    const TextMessage textMessage = m_storage->textMessageDao()->findTextMessageByTextMessageId(
        attachment.textMessageId());
    if (textMessage.isNull()) {
        qCritical().noquote() << EngineError::msgTextMessageNotFoundByTextMessageId(attachment.textMessageId());
        return false;
    }
    if (attachment.roomId() != textMessage.roomId()) {
        qCritical().noquote() << "attachment.roomId() != textMessage.roomId()";
        return false;
    }
    return true;
}

// Stores an attachment that already has its id and timestamps. An id that is already stored is
// refused, not overwritten; isNewlyCreated does not affect the checks or the row and is only
// passed on in the event.
void AttachmentEngineImpl::createAttachment(const Attachment &attachment, bool isNewlyCreated)
{
    if (!m_storage->attachmentDao()->findAttachmentByAttachmentId(attachment.attachmentId()).isNull()) {
        qCritical().noquote() << "Attachment already exists with attachmentId="
                + QString::number(attachment.attachmentId());
        return;
    }
    if (!isTextMessageOfAttachmentValid(attachment))
        return;
    m_storage->attachmentDao()->insertAttachment(attachment);
    emit engineEvent(AttachmentCreatedEngineEvent(attachment, isNewlyCreated));
}

// Chooses between rewriting the row and replacing it, depending on whether the database keys match
// those of the stored attachment. An unknown id is refused, so this never creates an attachment
// that was not there.
void AttachmentEngineImpl::updateAttachment(const Attachment &attachment)
{
    const Attachment stored = m_storage->attachmentDao()->findAttachmentByAttachmentId(attachment.attachmentId());
    if (stored.isNull()) {
        qCritical().noquote() << "Attachment not found by attachmentId=" + QString::number(attachment.attachmentId());
        return;
    }
    // The row is written and the event sent even if no other field differs. The event carries both
    // the new and the stored attachment, so listeners can compare them.
    if (Attachment::isEqualByDatabaseKeys(attachment, stored)) {
        m_storage->attachmentDao()->updateAttachment(attachment);
        emit engineEvent(AttachmentUpdatedEngineEvent(attachment, stored));
        return;
    }
    // A change of keys is a deletion and a creation; the creation is checked first so
    // that a refused one leaves the stored attachment and its tasks in place.
    if (!isTextMessageOfAttachmentValid(attachment))
        return;
    // The deletion has to come first, because createAttachment refuses an id that is still stored.
    // It also removes the upload and download tasks of the attachment, and listeners see a deleted
    // and a created event instead of an updated one.
    deleteAttachmentByAttachmentId(attachment.attachmentId());
    createAttachment(attachment, true);
}

// Rebuilds the stored attachment with the new state and the current time as its modification time,
// then hands it to updateAttachment, which writes it and emits the event.
void AttachmentEngineImpl::updateAttachmentState(qint64 attachmentId, const AttachmentState &attachmentState)
{
    const Attachment stored = findAttachmentByAttachmentId(attachmentId);
    if (stored.isNull()) {
        qCritical().noquote() << "Attachment not found by attachmentId=" + QString::number(attachmentId);
        return;
    }
    // Returning here keeps the modification time as it was and sends no event when the state is
    // already the wanted one.
    if (stored.attachmentState() == attachmentState) {
        qDebug() << "Nothing to do";
        return;
    }
    updateAttachment(Attachment(stored.attachmentId(), stored.textMessageId(), stored.roomId(), attachmentState,
                                stored.fileName(), stored.fileSize(), stored.fileChecksum(), stored.properties(),
                                stored.createdUtcMillis(), QDateTime::currentMSecsSinceEpoch()));
}

// Handles the attachments one by one: a refused one is logged and the rest still go through. Those
// not yet stored are announced with isNewlyCreated set to false.
void AttachmentEngineImpl::createOrUpdateAttachments(const AttachmentSet &attachments)
{
    for (const Attachment &attachment : attachments) {
        if (findAttachmentByAttachmentId(attachment.attachmentId()).isNull())
            createAttachment(attachment, false);
        else
            updateAttachment(attachment);
    }
}

void AttachmentEngineImpl::deleteAttachmentByAttachmentId(qint64 attachmentId)
{
    // Read before the deletion because the event needs the text message id, which is gone with the
    // row.
    const Attachment stored = m_storage->attachmentDao()->findAttachmentByAttachmentId(attachmentId);
    if (stored.isNull()) {
        qCritical().noquote() << "Attachment not found by attachmentId=" + QString::number(attachmentId);
        return;
    }
    // The tasks go before the attachment, so at no step does a task row refer to an attachment
    // already removed. They are deleted through the DAOs and not the task engines, so this method
    // itself emits only the attachment's event.
    m_storage->attachmentUploadTaskDao()->deleteAttachmentUploadTaskByAttachmentId(attachmentId);
    m_storage->attachmentDownloadTaskDao()->deleteAttachmentDownloadTaskByAttachmentId(attachmentId);
    m_storage->attachmentDao()->deleteAttachmentByAttachmentId(attachmentId);
    emit engineEvent(AttachmentDeletedEngineEvent(attachmentId, stored.textMessageId()));
}

void AttachmentEngineImpl::deleteAttachmentsByRoomIdAndAttachmentIdRange(qint64 roomId, const EntityIdRange &range)
{
    // The ids are collected before the first deletion, so the loop does not depend on rows it is
    // removing. Each one then gets the full single deletion, with its tasks and its own event.
    const FlatSet<long long> attachmentIds
        = m_storage->attachmentDao()->attachmentIdToLastModifiedMap(roomId, range).entityIds();
    for (const qint64 attachmentId : attachmentIds)
        deleteAttachmentByAttachmentId(attachmentId);
}

// Writes the new text message and room in place, without the deletion that updateAttachment may
// perform, so the transfer tasks are left alone and listeners get a single updated event.
void AttachmentEngineImpl::moveAttachmentToAnotherTextMessage(qint64 attachmentId, qint64 textMessageId)
{
    const Attachment stored = m_storage->attachmentDao()->findAttachmentByAttachmentId(attachmentId);
    if (stored.isNull()) {
        qCritical().noquote() << EngineError::msgAttachmentNotFoundByAttachmentId(attachmentId);
        return;
    }
    const TextMessage target = m_storage->textMessageDao()->findTextMessageByTextMessageId(textMessageId);
    if (target.isNull()) {
        qCritical().noquote() << EngineError::msgTextMessageNotFoundByTextMessageId(textMessageId);
        return;
    }
    // The room id follows the target message, which keeps the two in agreement even when the move
    // crosses rooms. State, file data and creation time are carried over; only the modification
    // time is new.
    const Attachment moved(attachmentId, target.textMessageId(), target.roomId(), stored.attachmentState(),
                           stored.fileName(), stored.fileSize(), stored.fileChecksum(), stored.properties(),
                           stored.createdUtcMillis(), QDateTime::currentMSecsSinceEpoch());
    m_storage->attachmentDao()->updateAttachment(moved);
    emit engineEvent(AttachmentUpdatedEngineEvent(moved, stored));
}

Attachment AttachmentEngineImpl::findAttachmentByAttachmentId(qint64 attachmentId) const
{
    return m_storage->attachmentDao()->findAttachmentByAttachmentId(attachmentId);
}

AttachmentSet AttachmentEngineImpl::attachmentsByTextMessageId(qint64 textMessageId) const
{
    return m_storage->attachmentDao()->selectAttachmentsByTextMessageId(textMessageId);
}

AttachmentSet AttachmentEngineImpl::attachmentsByTextMessageIds(const FlatSet<qint64> &textMessageIds) const
{
    return m_storage->attachmentDao()->selectAttachmentsByTextMessageIds(textMessageIds);
}

AttachmentSet AttachmentEngineImpl::attachmentsByAttachmentIds(const FlatSet<qint64> &attachmentIds) const
{
    return m_storage->attachmentDao()->selectAttachmentsByAttachmentIds(attachmentIds);
}

// The pages are cut from the map of ids to modification times, not from full attachments.
QList<EntityPage> AttachmentEngineImpl::paginateAttachmentsByRoomId(qint64 roomId, int pageSize) const
{
    return m_storage->attachmentDao()->attachmentIdToLastModifiedMap(roomId).paginate(pageSize);
}

QByteArray AttachmentEngineImpl::attachmentsSummaryChecksum(qint64 roomId, int pageSize) const
{
    return m_storage->attachmentDao()->attachmentSummaryChecksum(roomId, pageSize);
}

EntityIdToLastModifiedMap AttachmentEngineImpl::attachmentIdToLastModifiedMap(qint64 roomId) const
{
    return m_storage->attachmentDao()->attachmentIdToLastModifiedMap(roomId);
}

EntityIdToLastModifiedMap AttachmentEngineImpl::attachmentIdToLastModifiedMap(qint64 roomId,
                                                                              const EntityIdRange &range) const
{
    return m_storage->attachmentDao()->attachmentIdToLastModifiedMap(roomId, range);
}

qint64 AttachmentEngineImpl::attachmentCount() const
{
    return m_storage->attachmentDao()->attachmentCount();
}

} // namespace engine_impl
