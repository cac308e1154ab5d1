/*
 * Declares the container for a message's reactions across all emoticons. Reading methods return
 * references into it or to the shared null objects, and changes are split into single steps plus
 * adjust, which restores the group order.
 */
#pragma once

#include "TextMessageUserReactionList.h"

#include <QByteArray>
#include <QList>

// All emoticon reactions of one text message, one group per emoticon, most popular first.
class TextMessageUserReactions
{
public:
    TextMessageUserReactions() = default;

    bool isEmpty() const { return m_groups.isEmpty(); }
    qint64 reactionGroupCount() const { return m_groups.size(); }
    const QList<TextMessageUserReactionList> &reactionGroups() const { return m_groups; }

    const TextMessageUserReactionList &reactionGroupAt(qint64 index) const;
    QString emoticonUnicodeTextOfGroupAt(qint64 index) const;
    const TextMessageUserReactionList &reactionGroupBy(const QString &emoticonUnicodeText) const;
    // The reference is valid only until the groups change; use takeReactionBy to get a value that
    // outlives the removal.
    const TextMessageUserReaction &reactionBy(qint64 userId) const;

    TextMessageUserReaction takeReactionBy(qint64 userId);
    bool removeUserReaction(qint64 userId);
    void insertReaction(const TextMessageUserReaction &reaction);
    void toggleUserReaction(qint64 userId, const QString &emoticonUnicodeText);
    // Needed after takeReactionBy and insertReaction, which leave the order alone;
    // removeUserReaction and toggleUserReaction call it themselves.
    void adjust();
    void clearReactions() { m_groups.clear(); }

    QByteArray toByteArray() const;
    static TextMessageUserReactions fromByteArray(const QByteArray &bytes);

    // Group order is part of the comparison, so equal reactions in differently ordered groups
    // compare unequal.
    bool operator==(const TextMessageUserReactions &other) const { return m_groups == other.m_groups; }
    bool operator!=(const TextMessageUserReactions &other) const { return !(*this == other); }

    QString toString() const;

private:
    QList<TextMessageUserReactionList> m_groups;
};

QDebug operator<<(QDebug debug, const TextMessageUserReactions &reactions);
