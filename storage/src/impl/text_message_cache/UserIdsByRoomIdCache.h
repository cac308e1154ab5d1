#pragma once

#include "prime/FlatSet.h"

#include <QHash>

class TextMessage;
class TextMessageDao;

namespace storage_cache_impl {

// Per room asked about, the ids of the users who wrote in it; a room is forgotten as soon
// as one of its messages is deleted or moved away.
class UserIdsByRoomIdCache
{
public:
    explicit UserIdsByRoomIdCache(TextMessageDao *textMessageDao) : m_textMessageDao(textMessageDao) {}

    FlatSet<qint64> userIdsByRoomId(qint64 roomId);

    void onTextMessageInserted(const TextMessage &textMessage);
    void onTextMessageUpdated(const TextMessage &newTextMessage, const TextMessage &oldTextMessage);
    void onTextMessageDeleted(const TextMessage &textMessage);

    void clear() { m_userIdsByRoomId.clear(); }
    qsizetype size() const { return m_userIdsByRoomId.size(); }

private:
    TextMessageDao *m_textMessageDao;
    QHash<qint64, FlatSet<qint64>> m_userIdsByRoomId;
};

} // namespace storage_cache_impl
