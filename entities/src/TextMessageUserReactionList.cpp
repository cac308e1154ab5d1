/*
 * Keeps reactions sorted by time and free of null entries, which the index and user look-ups rely
 * on. Both ways of adding, the constructor and insertReaction, filter nulls and keep the order,
 * while removals cannot disturb it. Look-ups that fail answer with the shared NullReaction instead
 * of reporting an error.
 */
#include "TextMessageUserReactionList.h"

#include <QStringList>

#include <algorithm>

// constinit makes the compiler reject anything but constant initialisation, so this object is
// ready before the dynamic initialisers of other source files run.
constinit const TextMessageUserReactionList NullReactionList;

TextMessageUserReactionList::TextMessageUserReactionList(const QList<TextMessageUserReaction> &reactions)
{
    for (const TextMessageUserReaction &reaction : reactions) {
        if (!reaction.isNull())
            m_reactions.append(reaction);
    }
    // The sort is stable, so reactions with equal timestamps keep the order they had in the input.
    std::stable_sort(m_reactions.begin(), m_reactions.end(), ReactionOrderComparator());
}

const TextMessageUserReaction &TextMessageUserReactionList::reactionAt(qint64 index) const
{
    if (index < 0 || index >= m_reactions.size())
        return NullReaction;
    return m_reactions.at(index);
}

// A linear scan, because the list is ordered by time and not by user.
qint64 TextMessageUserReactionList::reactionIndexBy(qint64 userId) const
{
    for (qsizetype i = 0; i < m_reactions.size(); ++i) {
        if (m_reactions.at(i).userId() == userId)
            return i;
    }
    return -1;
}

const TextMessageUserReaction &TextMessageUserReactionList::reactionBy(qint64 userId) const
{
    // An unknown user gives index -1, which reactionAt turns into NullReaction.
    return reactionAt(reactionIndexBy(userId));
}

void TextMessageUserReactionList::insertReaction(const TextMessageUserReaction &reaction)
{
    if (reaction.isNull())
        return;
    // Removing first keeps one reaction per user and must precede the search, since a removal
    // would shift the position found.
    removeUserReaction(reaction.userId());
    // Finds the first entry that is not earlier than the new one: with times 10, 20, 20 a new 20
    // goes to index 1, ahead of its equals.
    const auto position = std::lower_bound(m_reactions.begin(), m_reactions.end(), reaction,
                                           ReactionOrderComparator());
    m_reactions.insert(position, reaction);
}

bool TextMessageUserReactionList::removeUserReaction(qint64 userId)
{
    const qint64 index = reactionIndexBy(userId);
    if (index == -1)
        return false;
    m_reactions.removeAt(index);
    return true;
}

TextMessageUserReaction TextMessageUserReactionList::takeReactionAt(qint64 index)
{
    if (index < 0 || index >= m_reactions.size())
        return NullReaction;
    return m_reactions.takeAt(index);
}

void TextMessageUserReactionList::removeReactionAt(qint64 index)
{
    if (index >= 0 && index < m_reactions.size())
        m_reactions.removeAt(index);
}

QString TextMessageUserReactionList::toString() const
{
    if (m_reactions.isEmpty())
        return QStringLiteral("TextMessageUserReactionList[empty]");
    QStringList texts;
    for (const TextMessageUserReaction &reaction : m_reactions)
        texts.append(reaction.toString());
    return QStringLiteral("TextMessageUserReactionList[") + texts.join(u',') + u']';
}

QDebug operator<<(QDebug debug, const TextMessageUserReactionList &list)
{
    QDebugStateSaver saver(debug);
    debug.noquote() << list.toString();
    return debug;
}
