/*
 * Keeps one chart per filter, after filling in the rooms of a filter that names none. No attempt
 * is made to tell which charts an issue belongs to: an insert, update or delete of an issue
 * empties the table, and other message types leave it alone.
 */
#include "impl/text_message_cache/IssueChartCache.h"

#include "RoomDao.h"
#include "Storage.h"
#include "TextMessage.h"
#include "TextMessageDao.h"

namespace storage_cache_impl {

namespace {

bool isIssue(const TextMessage &textMessage)
{
    return textMessage.textMessageType() == TextMessageType::Issue;
}

} // namespace

IssueChartCache::IssueChartCache(TextMessageDao *textMessageDao, Storage *storageCache)
    : m_textMessageDao(textMessageDao)
    , m_storageCache(storageCache)
{
}

void IssueChartCache::clear()
{
    m_charts.clear();
}

IssueChart IssueChartCache::issueChart(const IssueFilter &issueFilter)
{
    FlatSet<long long> roomIds = issueFilter.roomIds();
    if (roomIds.isEmpty())
        roomIds = m_storageCache->roomDao()->selectAllRooms().roomIds();
    // The key carries the actual rooms. With rooms 3 and 5, a filter naming none shares its entry
    // with one naming both; once room 8 exists, the same open filter gives a new key and is not
    // answered from the chart without that room.
    const IssueFilter normalised(issueFilter.userIds(), roomIds, issueFilter.assigneesUserIds(),
                                 issueFilter.issueTypes(), issueFilter.issueStatuses(), issueFilter.priorities(),
                                 issueFilter.isUnassignedIssuesIncluded());
    const auto it = m_charts.constFind(normalised);
    if (it != m_charts.cend())
        return it.value();
    const IssueChart chart = m_textMessageDao->issueChart(normalised);
    m_charts.insert(normalised, chart);
    return chart;
}

void IssueChartCache::onTextMessageInserted(const TextMessage &textMessage)
{
    if (isIssue(textMessage))
        clear();
}

void IssueChartCache::onTextMessageDeleted(const TextMessage &textMessage)
{
    if (isIssue(textMessage))
        clear();
}

void IssueChartCache::onTextMessageUpdated(const TextMessage &updated, const TextMessage &previous)
{
    // Checks both versions, so a message that becomes an issue or stops being one empties the
    // table too.
    onTextMessageDeleted(previous);
    onTextMessageInserted(updated);
}

} // namespace storage_cache_impl
