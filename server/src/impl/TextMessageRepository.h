#pragma once

#include "EntityIdRange.h"
#include "EntityIdToLastModifiedMap.h"
#include "TextMessage.h"
#include "TextMessageSet.h"
#include "impl/DatabaseConnection.h"
#include "prime/FlatSet.h"

#include <QString>

namespace ombrix_server_impl {

// The rooms' text messages. An id is never given again after its message was deleted.
class TextMessageRepository : public DatabaseRepository
{
public:
    qint64 addTextMessage(qint64 roomId, qint64 authorId, const QString &text, qint64 createdUtcInMillis);
    qint64 textMessageCount(qint64 roomId);

    // A null range means the whole room.
    EntityIdToLastModifiedMap textMessageIdToLastModifiedMap(qint64 roomId, const EntityIdRange &range);
    TextMessage findTextMessage(qint64 textMessageId);
    TextMessageSet textMessagesByIds(const FlatSet<qint64> &textMessageIds);
    // The messages of the room from the id on, ascending, at most limit of them.
    TextMessageSet textMessagesFrom(qint64 roomId, qint64 minTextMessageId, int limit);
    // The message with a new id; -1 on failure. The id and times of the message are ignored.
    qint64 insertTextMessage(const TextMessage &message);
    bool updateTextMessage(const TextMessage &message);
    bool deleteTextMessage(qint64 textMessageId);

    // The user's newest top-level message in the room; a null message when there is none.
    TextMessage lastTopLevelTextMessageOf(qint64 userId, qint64 roomId);
    // The top-level messages of the room created within [from, to], with their comments.
    FlatSet<qint64> topLevelTextMessageIdsCreatedIn(qint64 roomId, qint64 fromUtcInMillis, qint64 toUtcInMillis);
    // Deletes the messages and their comments, the attachments with them; the number of
    // messages deleted, -1 on failure.
    qint64 deleteTextMessagesWithComments(qint64 roomId, const FlatSet<qint64> &topLevelTextMessageIds);

protected:
    using DatabaseRepository::DatabaseRepository;
};

} // namespace ombrix_server_impl
