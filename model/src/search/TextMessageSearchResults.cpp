/*
 * Keeps the hits per message and converts between a hit and its index in the room. Both lookups
 * walk the messages from the last in tree order to the first and add up their hits; the order is
 * fetched on each lookup, so indexes follow changes of the tree. The methods that insert and
 * remove delete the hits they drop and keep m_count in step with the lists.
 */
#include "TextMessageSearchResults.h"

#include "DiscussionChart.h"
#include "Engine.h"
#include "Model.h"
#include "TextMessageEngine.h"
#include "TextMessageSearch.h"


QList<long long> TextMessageSearchResults::textMessageIdsInTreeOrder() const
{
    return m_search->model()
        ->engine()
        ->textMessageEngine()
        ->discussionChartByRoomId(m_search->roomId())
        .allTextMessageIdsSortedInTreeOrder();
}

// If the last message has 2 hits and the one before it 3, index 3 passes the first list, base
// becomes 2, and the hit at position 1 of the second list is returned.
TextMessageSearchResult *TextMessageSearchResults::findBySearchResultIndex(qint64 index) const
{
    if (index < 0 || isEmpty() || index >= count())
        return nullptr;
    const QList<long long> ids = textMessageIdsInTreeOrder();
    qint64 base = 0;
    for (auto it = ids.crbegin(); it != ids.crend(); ++it) {
        const auto found = m_resultsByTextMessageId.constFind(*it);
        if (found == m_resultsByTextMessageId.cend())
            continue;
        if (index < base + found->size())
            return found->at(index - base);
        base += found->size();
    }
    return nullptr;
}

// Compares pointers, so an equal hit from another batch is not found.
qint64 TextMessageSearchResults::indexOf(const TextMessageSearchResult *result) const
{
    if (isEmpty() || !result)
        return -1;
    const QList<long long> ids = textMessageIdsInTreeOrder();
    qint64 base = 0;
    for (auto it = ids.crbegin(); it != ids.crend(); ++it) {
        const auto found = m_resultsByTextMessageId.constFind(*it);
        if (found == m_resultsByTextMessageId.cend())
            continue;
        const qsizetype position = found->indexOf(const_cast<TextMessageSearchResult *>(result));
        if (position >= 0)
            return base + position;
        base += found->size();
    }
    return -1;
}

void TextMessageSearchResults::insert(const TextMessageSearchResultBatch &batch)
{
    for (auto it = batch.cbegin(); it != batch.cend(); ++it) {
        // Removing first deletes the old hits and takes them off the count; for an empty list that
        // is all that happens.
        removeByTextMessageId(it.key());
        if (!it->isEmpty()) {
            m_resultsByTextMessageId.insert(it.key(), *it);
            m_count += it->size();
        }
    }
}

void TextMessageSearchResults::removeByTextMessageId(qint64 textMessageId, TextMessageSearchResult *result)
{
    const auto found = m_resultsByTextMessageId.find(textMessageId);
    if (found == m_resultsByTextMessageId.end() || !found->removeOne(result))
        return;
    --m_count;
    delete result;
    // isEmpty() looks at the map alone, so a message without hits must not keep an entry.
    if (found->isEmpty())
        m_resultsByTextMessageId.erase(found);
}

void TextMessageSearchResults::removeByTextMessageId(qint64 textMessageId)
{
    // For a message without hits, take() gives an empty list and the count stays.
    const QList<TextMessageSearchResult *> results = m_resultsByTextMessageId.take(textMessageId);
    m_count -= results.size();
    qDeleteAll(results);
}

void TextMessageSearchResults::clear()
{
    for (const QList<TextMessageSearchResult *> &results : std::as_const(m_resultsByTextMessageId))
        qDeleteAll(results);
    m_resultsByTextMessageId.clear();
    m_count = 0;
}
