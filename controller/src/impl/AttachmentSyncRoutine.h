/*
 * Describes to the generic EntitySyncRoutineFor template how attachments are synchronised: which
 * messages are exchanged, how the local side is read and changed, and how responses are unpacked.
 * The template takes everything from this struct at compile time, so its member names and
 * signatures form a contract with the template.
 */
#pragma once

#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "EntityPageList.h"
#include "impl/EntitySyncRoutineFor.h"

class Engine;

namespace client_server_protocol {
// Names are enough here, as the header uses these types only in aliases and references. The source
// file includes the full definitions.
class AttachmentSummaryChecksumsRequest;
class AttachmentSummaryChecksumsResponse;
class AttachmentPagesRequest;
class AttachmentPagesResponse;
class AttachmentIdToLastModifiedRequest;
class AttachmentIdToLastModifiedResponse;
class AttachmentsRequest;
class AttachmentsResponse;
} // namespace client_server_protocol

namespace controller_impl {

// Step 6: the attachments of every room as on the server.
struct AttachmentSyncKind
{
    using SummaryChecksumsRequest = client_server_protocol::AttachmentSummaryChecksumsRequest;
    using SummaryChecksumsResponse = client_server_protocol::AttachmentSummaryChecksumsResponse;
    using PagesRequest = client_server_protocol::AttachmentPagesRequest;
    using PagesResponse = client_server_protocol::AttachmentPagesResponse;
    using IdToLastModifiedRequest = client_server_protocol::AttachmentIdToLastModifiedRequest;
    using IdToLastModifiedResponse = client_server_protocol::AttachmentIdToLastModifiedResponse;
    using EntitiesRequest = client_server_protocol::AttachmentsRequest;
    using EntitiesResponse = client_server_protocol::AttachmentsResponse;

    static constexpr SyncStep step = SyncStep::Attachments;
    static constexpr const char *synchronizedLogText = "Attachment-s synchronized.";
    static constexpr bool progressFollowsRooms = false;

    // The functions down to store() work on the local engine, which is passed in with each call.
    static QByteArray localRoomChecksum(Engine *engine, qint64 roomId, int pageSize);
    static EntityPageList localPages(Engine *engine, qint64 roomId, int pageSize);
    static void deleteRange(Engine *engine, qint64 roomId, const EntityIdRange &range);
    static EntityIdToLastModifiedMap localMap(Engine *engine, qint64 roomId, const EntityIdRange &range);
    static void deleteEntity(Engine *engine, qint64 entityId);
    static void store(Engine *engine, const EntitiesResponse &response);

    // These three only read a response and change nothing locally.
    static EntityPageList pages(const PagesResponse &response);
    static EntityIdRange requestedRange(const IdToLastModifiedResponse &response);
    static EntityIdToLastModifiedMap idToLastModifiedMap(const IdToLastModifiedResponse &response);
};

// Keeps files that include this header from instantiating the template themselves, which would
// need the complete message types; they link to the instantiation in the source file.
extern template class EntitySyncRoutineFor<AttachmentSyncKind>;
using AttachmentSyncRoutine = EntitySyncRoutineFor<AttachmentSyncKind>;

} // namespace controller_impl
