#pragma once

#include "TextMessageSearchTypes.h"

class TextMessageSearch;

// The hits of one room's search, per message; owns the hit objects. Hits are numbered
// over the room from its last message in tree order towards its first.
class TextMessageSearchResults
{
public:
    explicit TextMessageSearchResults(TextMessageSearch *search) : m_search(search) {}
    ~TextMessageSearchResults() { clear(); }
    TextMessageSearchResults(const TextMessageSearchResults &) = delete;
    TextMessageSearchResults &operator=(const TextMessageSearchResults &) = delete;

    bool isEmpty() const { return m_resultsByTextMessageId.isEmpty(); }
    qint64 count() const { return m_count; }
    QList<TextMessageSearchResult *> findByTextMessageId(qint64 textMessageId) const
    {
        return m_resultsByTextMessageId.value(textMessageId);
    }
    // Null outside 0 to count-1, or when no message of the room reaches the index.
    TextMessageSearchResult *findBySearchResultIndex(qint64 index) const;
    // -1 for a hit that is not held or has no index.
    qint64 indexOf(const TextMessageSearchResult *result) const;
    // Replaces the hits of every message of the batch; takes the hit objects.
    void insert(const TextMessageSearchResultBatch &batch);
    void removeByTextMessageId(qint64 textMessageId, TextMessageSearchResult *result);
    void removeByTextMessageId(qint64 textMessageId);
    void clear();

private:
    QList<long long> textMessageIdsInTreeOrder() const;

    TextMessageSearch *m_search;
    QMap<qint64, QList<TextMessageSearchResult *>> m_resultsByTextMessageId;
    // The hits held, kept with every change: a tick asks for it several times.
    qint64 m_count = 0;
};
