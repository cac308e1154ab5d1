/*
 * Describes text messages to the generic EntitySyncRoutineFor template as a set of types,
 * constants and static functions, and gives the resulting routine its name. The struct is the
 * template's argument: its aliases name the request and response classes, and its functions do the
 * store access and the unpacking. Nothing in it belongs to an instance, so no object of it is
 * needed.
 */
#pragma once

#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "EntityPageList.h"
#include "impl/EntitySyncRoutineFor.h"

class Engine;

namespace client_server_protocol {
// The aliases and reference parameters below need only the names of these classes, so their
// headers are left to the .cpp.
class TextMessageSummaryChecksumsRequest;
class TextMessageSummaryChecksumsResponse;
class TextMessagePagesRequest;
class TextMessagePagesResponse;
class TextMessageIdToLastModifiedRequest;
class TextMessageIdToLastModifiedResponse;
class TextMessagesRequest;
class TextMessagesResponse;
} // namespace client_server_protocol

namespace controller_impl {

// Step 5: the text messages of every room as on the server.
struct TextMessageSyncKind
{
    using SummaryChecksumsRequest = client_server_protocol::TextMessageSummaryChecksumsRequest;
    using SummaryChecksumsResponse = client_server_protocol::TextMessageSummaryChecksumsResponse;
    using PagesRequest = client_server_protocol::TextMessagePagesRequest;
    using PagesResponse = client_server_protocol::TextMessagePagesResponse;
    using IdToLastModifiedRequest = client_server_protocol::TextMessageIdToLastModifiedRequest;
    using IdToLastModifiedResponse = client_server_protocol::TextMessageIdToLastModifiedResponse;
    using EntitiesRequest = client_server_protocol::TextMessagesRequest;
    using EntitiesResponse = client_server_protocol::TextMessagesResponse;

    static constexpr SyncStep step = SyncStep::TextMessages;
    static constexpr const char *synchronizedLogText = "TextMessage-s synchronized.";
    static constexpr bool progressFollowsRooms = true;

    // This function and the five after it go to the local store through the engine passed in; the
    // last three only unpack a response.
    static QByteArray localRoomChecksum(Engine *engine, qint64 roomId, int pageSize);
    static EntityPageList localPages(Engine *engine, qint64 roomId, int pageSize);
    static void deleteRange(Engine *engine, qint64 roomId, const EntityIdRange &range);
    static EntityIdToLastModifiedMap localMap(Engine *engine, qint64 roomId, const EntityIdRange &range);
    static void deleteEntity(Engine *engine, qint64 entityId);
    static void store(Engine *engine, const EntitiesResponse &response);

    static EntityPageList pages(const PagesResponse &response);
    static EntityIdRange requestedRange(const IdToLastModifiedResponse &response);
    static EntityIdToLastModifiedMap idToLastModifiedMap(const IdToLastModifiedResponse &response);
};

// Keeps the files that include this header from each instantiating the template's non-inline
// members.
extern template class EntitySyncRoutineFor<TextMessageSyncKind>;
using TextMessageSyncRoutine = EntitySyncRoutineFor<TextMessageSyncKind>;

} // namespace controller_impl
