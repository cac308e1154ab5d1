/*
 * Compares two notes by the messages behind them, for sorting a column. Each comparison looks up
 * both messages, swaps them for descending order and lets isLess apply the criterion. Lookups go
 * to the messages read in bulk first, then to the cache, and last to the engine, whose answer is
 * cached.
 */
#include "impl/column_rack/StickyNoteItemSortComparator.h"

#include "Engine.h"
#include "TextMessageEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "impl/column_rack/StickyNoteItem.h"

namespace task_board_view_impl {

StickyNoteItemSortComparator::StickyNoteItemSortComparator(Engine *engine, IssueSortCriterion criterion,
                                                           Qt::SortOrder order)
    : StickyNoteItemSortComparator(engine, criterion, order, nullptr)
{
}

// The cache sits behind a shared pointer because sorting algorithms copy their comparator; all
// copies then fill and use the same one, even from const methods.
StickyNoteItemSortComparator::StickyNoteItemSortComparator(Engine *engine, IssueSortCriterion criterion,
                                                           Qt::SortOrder order,
                                                           std::shared_ptr<const TextMessageHash> textMessages)
    : m_engine(engine)
    , m_criterion(criterion)
    , m_order(order)
    , m_prefetched(std::move(textMessages))
    , m_cache(std::make_shared<Cache>())
{
}

bool StickyNoteItemSortComparator::operator()(const StickyNoteItem *a, const StickyNoteItem *b) const
{
    return (*this)(a->textMessageId(), b->textMessageId());
}

bool StickyNoteItemSortComparator::operator()(qint64 aTextMessageId, qint64 bTextMessageId) const
{
    const TextMessage &a = textMessage(aTextMessageId);
    const TextMessage &b = textMessage(bTextMessageId);
    // Descending order swaps the arguments instead of negating the result. A negated "less" would
    // be true for equal notes in both directions, which breaks the strict ordering that sorting
    // relies on.
    return m_order == Qt::DescendingOrder ? isLess(b, a) : isLess(a, b);
}

const TextMessage &StickyNoteItemSortComparator::textMessage(qint64 textMessageId) const
{
    if (m_prefetched) {
        const auto it = m_prefetched->constFind(textMessageId);
        if (it != m_prefetched->cend())
            return *it;
    }
    auto it = m_cache->textMessages.find(textMessageId);
    // Whatever the engine returns is stored, so an id it does not know is not asked for again at
    // each comparison.
    if (it == m_cache->textMessages.end())
        it = m_cache->textMessages.insert(textMessageId,
                                          m_engine->textMessageEngine()->findTextMessageByTextMessageId(textMessageId));
    return *it;
}

const QString &StickyNoteItemSortComparator::userName(qint64 userId) const
{
    auto it = m_cache->userNames.find(userId);
    // Names are kept by user id, since a few users tend to recur across many comparisons.
    if (it == m_cache->userNames.end())
        it = m_cache->userNames.insert(userId, m_engine->userEngine()->findUserByUserId(userId).displayName());
    return *it;
}

bool StickyNoteItemSortComparator::isLess(const TextMessage &first, const TextMessage &second) const
{
    // Only the first assignee in the set counts. An issue without one yields an empty name, which
    // sorts ahead of the others in ascending order.
    const auto firstAssignee = [this](const TextMessage &message) -> QString {
        const FlatSet<long long> &assignees = message.properties().issueAssignees();
        return assignees.isEmpty() ? QString() : userName(assignees.values().first());
    };
    switch (m_criterion.value()) {
    case IssueSortCriterion::ByCreationTime:
        return first.createdUtcMillis() < second.createdUtcMillis();
    case IssueSortCriterion::ByCreator:
        // Case is ignored, so "anna" and "Anna" tie and neither is less.
        return QString::compare(userName(first.userId()), userName(second.userId()), Qt::CaseInsensitive) < 0;
    case IssueSortCriterion::ByAssignee:
        return QString::compare(firstAssignee(first), firstAssignee(second), Qt::CaseInsensitive) < 0;
    case IssueSortCriterion::ByPriority:
        // Not equal or higher means strictly lower, so ascending order starts with the lowest
        // priority and equal priorities are less in neither direction.
        return !first.properties().priority().isEqualOrHigherThan(second.properties().priority());
    case IssueSortCriterion::ByIssueType:
        // Types are ordered by their numeric value, not by their name.
        return first.properties().issueType().value() < second.properties().issueType().value();
    case IssueSortCriterion::ByLastModifiedTime:
        return first.lastModifiedUtcMillis() < second.lastModifiedUtcMillis();
    }
    // Reached only for a value outside the cases above. Returning false for each pair makes all
    // notes equal, so a stable sort leaves them as they were.
    qCritical().noquote() << "Unhandled case:" << int(m_criterion.value());
    return false;
}

} // namespace task_board_view_impl
