#pragma once

#include "DiscussionChart.h"

#include <QByteArray>
#include <QHash>

class TextMessage;
class TextMessageDao;

namespace storage_cache_impl {

// The discussion chart of each room asked for, kept current message by message and
// saved in the cache snapshot.
class DiscussionChartCache
{
public:
    explicit DiscussionChartCache(TextMessageDao *textMessageDao);

    void clear();
    DiscussionChart discussionChartByRoomId(qint64 roomId);

    void onTextMessageInserted(const TextMessage &textMessage);
    void onTextMessageDeleted(const TextMessage &textMessage);
    void onTextMessageUpdated(const TextMessage &updated, const TextMessage &previous);

    QByteArray toByteArray() const;
    // False, with the held charts unchanged, when the bytes do not read.
    bool fromByteArray(const QByteArray &bytes);
    // The number of charts held.
    qsizetype size() const { return m_charts.size(); }

private:
    TextMessageDao *m_textMessageDao;
    QHash<long long, DiscussionChart> m_charts;
};

} // namespace storage_cache_impl
