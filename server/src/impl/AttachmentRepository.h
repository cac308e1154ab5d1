#pragma once

#include "Attachment.h"
#include "AttachmentSet.h"
#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "impl/DatabaseConnection.h"
#include "prime/FlatSet.h"

namespace ombrix_server_impl {

// The attachments of text messages (their rows; the files live beside the database). An
// id is never given again after its attachment was deleted.
class AttachmentRepository : public DatabaseRepository
{
public:
    // A null range means the whole room.
    EntityIdToLastModifiedMap attachmentIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range);
    Attachment findAttachment(qint64 attachmentId);
    AttachmentSet attachmentsByIds(const FlatSet<qint64> &attachmentIds);
    AttachmentSet attachmentsOfTextMessages(const FlatSet<qint64> &textMessageIds);
    AttachmentSet attachmentsInState(AttachmentState state);
    // The attachment with a new id; -1 on failure.
    qint64 insertAttachment(const Attachment &attachment);
    bool updateAttachment(const Attachment &attachment);
    bool deleteAttachment(qint64 attachmentId);
    // The attachments of the room, for removing their files.
    FlatSet<qint64> attachmentIdsOfRoom(qint64 roomId);

protected:
    using DatabaseRepository::DatabaseRepository;
};

} // namespace ombrix_server_impl
