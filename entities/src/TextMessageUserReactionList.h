/*
 * Declares the time-ordered list behind one emoticon group. The list does not check that its
 * reactions share an emoticon; the code that fills it has to see to that.
 */
#pragma once

#include "TextMessageUserReaction.h"

#include <QList>

// The reactions of one message with one emoticon, in ascending order of reaction time.
class TextMessageUserReactionList
{
public:
    TextMessageUserReactionList() = default;
    explicit TextMessageUserReactionList(const QList<TextMessageUserReaction> &reactions);

    bool isEmpty() const { return m_reactions.isEmpty(); }
    qint64 reactionCount() const { return m_reactions.size(); }
    const QList<TextMessageUserReaction> &reactions() const { return m_reactions; }

    // The reference points into the list or to NullReaction, so it must not be kept across a
    // change to the list; takeReactionAt returns a value for that reason.
    const TextMessageUserReaction &reactionAt(qint64 index) const;
    const TextMessageUserReaction &operator[](qint64 index) const { return reactionAt(index); }
    qint64 reactionIndexBy(qint64 userId) const;
    bool containsUserReaction(qint64 userId) const { return reactionIndexBy(userId) != -1; }
    const TextMessageUserReaction &reactionBy(qint64 userId) const;

    void insertReaction(const TextMessageUserReaction &reaction);
    bool removeUserReaction(qint64 userId);
    TextMessageUserReaction takeReactionAt(qint64 index);
    void removeReactionAt(qint64 index);
    void clearReactions() { m_reactions.clear(); }

    // Compares element by element, so order and timestamps count as well as users.
    bool operator==(const TextMessageUserReactionList &other) const { return m_reactions == other.m_reactions; }
    bool operator!=(const TextMessageUserReactionList &other) const { return !(*this == other); }

    QString toString() const;

private:
    // Holds no null reactions, ascending by timestamp, which the binary search in insertReaction
    // depends on.
    QList<TextMessageUserReaction> m_reactions;
};

// The "not found" answer of the group look-ups: an empty group.
extern const TextMessageUserReactionList NullReactionList;

QDebug operator<<(QDebug debug, const TextMessageUserReactionList &list);
