#pragma once

#include "IssueChart.h"
#include "IssueFilter.h"

#include <QHash>

class Storage;
class TextMessage;
class TextMessageDao;

namespace storage_cache_impl {

// The issue chart of each filter asked for; any change of an issue drops them all.
class IssueChartCache
{
public:
    // The storage (the storage cache) lists the rooms of a filter that names none.
    IssueChartCache(TextMessageDao *textMessageDao, Storage *storageCache);

    void clear();
    IssueChart issueChart(const IssueFilter &issueFilter);

    void onTextMessageInserted(const TextMessage &textMessage);
    void onTextMessageDeleted(const TextMessage &textMessage);
    void onTextMessageUpdated(const TextMessage &updated, const TextMessage &previous);
    // The number of charts held.
    qsizetype size() const { return m_charts.size(); }

private:
    TextMessageDao *m_textMessageDao;
    QHash<IssueFilter, IssueChart> m_charts;
    Storage *m_storageCache;
};

} // namespace storage_cache_impl
