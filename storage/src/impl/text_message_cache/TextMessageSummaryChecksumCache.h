#pragma once

#include "impl/SummaryChecksumCache.h"

class TextMessage;

namespace storage_cache_impl {

class TextMessageCache;

// The summary checksums of text messages per room and page size; part of the snapshot.
class TextMessageSummaryChecksumCache : public SummaryChecksumCache
{
public:
    explicit TextMessageSummaryChecksumCache(TextMessageCache *textMessageCache);

    QByteArray textMessageSummaryChecksum(qint64 roomId, qint64 textMessagesPerPage)
    {
        return summaryChecksum(roomId, textMessagesPerPage);
    }

    void onTextMessageInserted(const TextMessage &textMessage);
    void onTextMessageUpdated(const TextMessage &newTextMessage, const TextMessage &oldTextMessage);
    void onTextMessageDeleted(const TextMessage &textMessage);

    QByteArray toByteArray() const;
    // Replaces the checksums only when the whole input reads.
    bool fromByteArray(const QByteArray &bytes);

private:
    TextMessageCache *m_textMessageCache;
};

} // namespace storage_cache_impl
