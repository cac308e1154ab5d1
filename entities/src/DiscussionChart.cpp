/*
 * Keeps a room's tree of message ids up to date as messages come and go, and flattens it for
 * reading. Both change handlers first pass through isModifiable(), then adjust three linked
 * containers: the top-level ids, the comment sets and the created times. They must be changed
 * together, since tree order is taken from the first two and the third lists the known messages.
 * Conversion to bytes is left to DiscussionChartSerializer.
 */
#include "DiscussionChart.h"

#include "DiscussionChartSerializer.h"
#include "TextMessage.h"

#include <QDebug>
#include <QStringList>

namespace {

QString joinIds(const FlatSet<long long> &ids)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (long long id : ids)
        texts.append(QString::number(id));
    return texts.join(QLatin1Char(','));
}

} // namespace

DiscussionChart::DiscussionChart(long long roomId, const FlatSet<long long> &topLevelTextMessageIds,
                                 const ChildrenMap &topLevelToChildrenMap,
                                 const CreatedUtcMillisMap &textMessageIdToCreatedUtcMillisMap)
    : m_isNull(false)
    , m_roomId(roomId)
    , m_topLevelTextMessageIds(topLevelTextMessageIds)
    , m_topLevelToChildrenMap(topLevelToChildrenMap)
    , m_textMessageIdToCreatedUtcMillisMap(textMessageIdToCreatedUtcMillisMap)
{
}

QList<long long> DiscussionChart::allTextMessageIdsSortedInTreeOrder() const
{
    QList<long long> result;
    // The created-time map has an entry for each message that was inserted, which makes its size a
    // good estimate of the result's length.
    result.reserve(m_textMessageIdToCreatedUtcMillisMap.size());
    for (long long topLevelId : m_topLevelTextMessageIds) {
        result.append(topLevelId);
        // Looked up without inserting, since most of the work here is reading. With top-level ids
        // 3 and 8 and comments 5 and 9 under 3, the result is 3, 5, 9, 8.
        const auto it = m_topLevelToChildrenMap.constFind(topLevelId);
        if (it != m_topLevelToChildrenMap.cend())
            result.append(it->values());
    }
    return result;
}

bool DiscussionChart::isModifiable(const TextMessage &textMessage) const
{
    // Tested first, because a null chart has room id 0 and would otherwise be reported as a wrong
    // room.
    if (m_isNull) {
        qCritical() << "The modifier method cannot be called on a null DiscussionChart.";
        return false;
    }
    if (textMessage.roomId() != m_roomId) {
        qCritical() << "Wrong roomId";
        return false;
    }
    return true;
}

void DiscussionChart::onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(const TextMessage &textMessage)
{
    if (!isModifiable(textMessage))
        return;
    const long long id = textMessage.textMessageId();
    if (textMessage.isComment()) {
        const long long parentId = textMessage.parentTextMessageId();
        // The parent is entered even if it has not been seen itself; otherwise its comments would
        // be missing from the tree order. Its created time stays absent until the parent arrives.
        m_topLevelTextMessageIds.insert(parentId);
        // Indexing creates an empty set for a parent's first comment. Repeating this for an
        // updated message adds nothing, as the id is already in the set.
        m_topLevelToChildrenMap[parentId].insert(id);
    } else {
        m_topLevelTextMessageIds.insert(id);
    }
    // Replaces the time of a known message, so inserts and updates can share this method.
    m_textMessageIdToCreatedUtcMillisMap.insert(id, textMessage.createdUtcMillis());
}

void DiscussionChart::onTextMessageDeleted_usedByDiscussionChartCacheOnly(const TextMessage &textMessage)
{
    if (!isModifiable(textMessage))
        return;
    const long long id = textMessage.textMessageId();
    m_topLevelTextMessageIds.remove(id);
    if (textMessage.isComment()) {
        const auto it = m_topLevelToChildrenMap.find(textMessage.parentTextMessageId());
        if (it != m_topLevelToChildrenMap.end()) {
            it->remove(id);
            // An emptied set must go with its key, because hasChildren() looks only for the key.
            // After the last comment is removed, the parent remains as a top-level message.
            if (it->isEmpty())
                m_topLevelToChildrenMap.erase(it);
        }
    }
    m_textMessageIdToCreatedUtcMillisMap.remove(id);
}

QByteArray DiscussionChart::toByteArray() const
{
    return DiscussionChartSerializer::toByteArray(*this);
}

DiscussionChart DiscussionChart::fromByteArray(const QByteArray &serializedForm)
{
    return DiscussionChartSerializer::fromByteArray(serializedForm);
}

QString DiscussionChart::toString() const
{
    QString text = QStringLiteral("DiscussionChart[m_roomId=") + QString::number(m_roomId)
        + QStringLiteral(", m_topLevelTextMessageIds={") + joinIds(m_topLevelTextMessageIds) + QLatin1Char('}');
    for (auto it = m_topLevelToChildrenMap.cbegin(); it != m_topLevelToChildrenMap.cend(); ++it)
        text += QStringLiteral(", ") + QString::number(it.key()) + QStringLiteral("={") + joinIds(it.value())
            + QLatin1Char('}');
    return text + QLatin1Char(']');
}
