#pragma once

#include "TextMessage.h"
#include "TextMessageSet.h"
#include "impl/ExpiringCache.h"

#include "prime/FlatSet.h"

class TextMessageDao;

namespace storage_cache_impl {

// The most recently used whole text messages by id. It never keeps a message it is told
// about: the next lookup fetches the database's version.
class TextMessageHash
{
public:
    static constexpr qint64 SizeLimit = 10240;

    explicit TextMessageHash(TextMessageDao *textMessageDao) : m_textMessageDao(textMessageDao), m_hash(SizeLimit) {}

    TextMessage findTextMessageByTextMessageId(qint64 textMessageId);
    TextMessageSet selectTextMessagesByTextMessageIds(const FlatSet<qint64> &textMessageIds);

    void onTextMessageInserted(const TextMessage &textMessage);
    void onTextMessageUpdated(const TextMessage &newTextMessage, const TextMessage &oldTextMessage);
    void onTextMessageDeleted(const TextMessage &textMessage);

    void clear() { m_hash.clear(); }
    qint64 size() const { return m_hash.size(); }

private:
    TextMessageDao *m_textMessageDao;
    ExpiringCache<TextMessage> m_hash;
};

} // namespace storage_cache_impl
