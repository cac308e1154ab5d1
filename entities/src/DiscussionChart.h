/*
 * Models one room's messages as a two-level tree of ids, without holding the messages themselves.
 * Readers ask for the top level, the comments of one id or the flattened order, while changes come
 * in through two handlers that take the whole message. The containers are linked by message id: a
 * key in the children map is the id of a top-level message. A default-constructed chart is null
 * and refuses changes.
 */
#pragma once

#include "prime/FlatSet.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// Declared only, as the handlers take it by reference; the source file includes the full class.
class TextMessage;

// The shape of one room's conversation: the top-level messages, the comments under each
// and every message's created time. Discussions are one level deep.
class DiscussionChart
{
public:
    using ChildrenMap = QMap<long long, FlatSet<long long>>;
    using CreatedUtcMillisMap = QMap<long long, long long>;

    DiscussionChart() = default;
    // Stores the containers as given, without checking them against each other, so the caller must
    // pass matching ones with no empty comment sets.
    DiscussionChart(long long roomId, const FlatSet<long long> &topLevelTextMessageIds,
                    const ChildrenMap &topLevelToChildrenMap,
                    const CreatedUtcMillisMap &textMessageIdToCreatedUtcMillisMap);

    bool isNull() const { return m_isNull; }
    long long roomId() const { return m_roomId; }
    const FlatSet<long long> &topLevelTextMessageIds() const { return m_topLevelTextMessageIds; }
    const ChildrenMap &topLevelToChildrenMap() const { return m_topLevelToChildrenMap; }
    const CreatedUtcMillisMap &textMessageIdToCreatedUtcMillisMap() const
    {
        return m_textMessageIdToCreatedUtcMillisMap;
    }

    // True for any key present, even one with an empty set, which is why the deletion handler
    // erases emptied sets.
    bool hasChildren(long long textMessageId) const { return m_topLevelToChildrenMap.contains(textMessageId); }
    // Returned by value because an id without comments has no stored set to refer to; it yields an
    // empty one.
    FlatSet<long long> childrenTextMessageIds(long long textMessageId) const
    {
        return m_topLevelToChildrenMap.value(textMessageId);
    }
    // Each top-level id followed by its comments, all ascending.
    QList<long long> allTextMessageIdsSortedInTreeOrder() const;

    // Only the storage cache keeps charts current through these two.
    void onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(const TextMessage &textMessage);
    void onTextMessageDeleted_usedByDiscussionChartCacheOnly(const TextMessage &textMessage);

    // Created times count as well, so two charts with the same tree can still differ.
    friend bool operator==(const DiscussionChart &a, const DiscussionChart &b)
    {
        return a.m_isNull == b.m_isNull && a.m_roomId == b.m_roomId
            && a.m_topLevelTextMessageIds == b.m_topLevelTextMessageIds
            && a.m_topLevelToChildrenMap == b.m_topLevelToChildrenMap
            && a.m_textMessageIdToCreatedUtcMillisMap == b.m_textMessageIdToCreatedUtcMillisMap;
    }
    friend bool operator!=(const DiscussionChart &a, const DiscussionChart &b) { return !(a == b); }

    QByteArray toByteArray() const;
    static DiscussionChart fromByteArray(const QByteArray &serializedForm);

    QString toString() const;

private:
    // Logs and returns false for a null chart or a message of another room; both handlers then
    // leave the chart unchanged.
    bool isModifiable(const TextMessage &textMessage) const;

    bool m_isNull = true;
    long long m_roomId = 0;
    FlatSet<long long> m_topLevelTextMessageIds;
    ChildrenMap m_topLevelToChildrenMap;
    // Holds top-level messages and comments alike, keyed by their own ids.
    CreatedUtcMillisMap m_textMessageIdToCreatedUtcMillisMap;
};
