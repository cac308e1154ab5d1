#pragma once

#include "TextMessage.h"
#include "impl/IssueSortCriterion.h"

#include <QHash>
#include <QString>

#include <memory>

class Engine;

namespace task_board_view_impl {

class StickyNoteItem;

// Orders the notes of a column by one criterion and direction. Messages and user names
// are read once per message and user and kept for the comparator's copies; a message
// missing from the local data sorts as a null message (zero times, empty names).
class StickyNoteItemSortComparator
{
public:
    using TextMessageHash = QHash<qint64, TextMessage>;

    StickyNoteItemSortComparator(Engine *engine, IssueSortCriterion criterion, Qt::SortOrder order);
    // Messages read beforehand in bulk; ids they lack are read one by one.
    StickyNoteItemSortComparator(Engine *engine, IssueSortCriterion criterion, Qt::SortOrder order,
                                 std::shared_ptr<const TextMessageHash> textMessages);

    bool operator()(const StickyNoteItem *a, const StickyNoteItem *b) const;
    bool operator()(qint64 aTextMessageId, qint64 bTextMessageId) const;

private:
    struct Cache
    {
        TextMessageHash textMessages;
        QHash<qint64, QString> userNames;
    };

    const TextMessage &textMessage(qint64 textMessageId) const;
    const QString &userName(qint64 userId) const;
    bool isLess(const TextMessage &first, const TextMessage &second) const;

    Engine *m_engine;
    IssueSortCriterion m_criterion;
    Qt::SortOrder m_order;
    std::shared_ptr<const TextMessageHash> m_prefetched;
    std::shared_ptr<Cache> m_cache;
};

} // namespace task_board_view_impl
