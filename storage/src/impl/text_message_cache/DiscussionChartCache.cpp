/*
 * Loads a room's chart from the DAO on the first request and from then on adjusts it in place as
 * messages come, change and go. The charts can be written to bytes and read back, which replaces
 * the whole table.
 */
#include "impl/text_message_cache/DiscussionChartCache.h"

#include "TextMessage.h"
#include "TextMessageDao.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>

namespace storage_cache_impl {

DiscussionChartCache::DiscussionChartCache(TextMessageDao *textMessageDao)
    : m_textMessageDao(textMessageDao)
{
}

void DiscussionChartCache::clear()
{
    m_charts.clear();
}

DiscussionChart DiscussionChartCache::discussionChartByRoomId(qint64 roomId)
{
    const auto it = m_charts.constFind(roomId);
    if (it != m_charts.cend())
        return it.value();
    const DiscussionChart chart = m_textMessageDao->discussionChartByRoomId(roomId);
    m_charts.insert(roomId, chart);
    return chart;
}

void DiscussionChartCache::onTextMessageInserted(const TextMessage &textMessage)
{
    // A room without a held chart is skipped: its first request loads a chart from the database,
    // which has the message by then.
    const auto it = m_charts.find(textMessage.roomId());
    if (it != m_charts.end())
        it->onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(textMessage);
}

void DiscussionChartCache::onTextMessageDeleted(const TextMessage &textMessage)
{
    const auto it = m_charts.find(textMessage.roomId());
    if (it != m_charts.end())
        it->onTextMessageDeleted_usedByDiscussionChartCacheOnly(textMessage);
}

void DiscussionChartCache::onTextMessageUpdated(const TextMessage &updated, const TextMessage &previous)
{
    // Taking out the old version and adding the new one also covers a move: the old room's chart
    // loses the message and the new room's gains it, each only if held.
    onTextMessageDeleted(previous);
    onTextMessageInserted(updated);
}

QByteArray DiscussionChartCache::toByteArray() const
{
    ArgList args;
    for (auto it = m_charts.cbegin(); it != m_charts.cend(); ++it) {
        // Room id and chart alternate without a count in front; fromByteArray must read them in
        // the same pairs.
        args.appendInt64(it.key());
        args.appendByteArray(it.value().toByteArray());
    }
    return args.data();
}

bool DiscussionChartCache::fromByteArray(const QByteArray &bytes)
{
    ArgReader reader(bytes);
    // Filled apart from m_charts, which is replaced only after the last pair and the error check
    // have passed.
    QHash<long long, DiscussionChart> charts;
    while (reader.hasNext()) {
        const qint64 roomId = reader.nextInt64();
        const DiscussionChart chart = DiscussionChart::fromByteArray(reader.nextByteArray());
        if (chart.isNull())
            return false;
        charts.insert(roomId, chart);
    }
    if (reader.hasError()) {
        qCritical().noquote() << reader.errorText();
        return false;
    }
    m_charts = charts;
    return true;
}

} // namespace storage_cache_impl
