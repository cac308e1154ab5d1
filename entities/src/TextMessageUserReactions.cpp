/*
 * Manages the emoticon groups of a message and converts them to and from bytes. A group does not
 * store its emoticon separately: it is read from the group's first reaction, so an emptied group
 * has none. Taking or inserting a reaction can leave empty groups or a stale popularity order
 * behind, and adjust repairs both. toggleUserReaction shows the full sequence: take the user's old
 * reaction, insert the new one if needed, then adjust.
 */
#include "TextMessageUserReactions.h"

#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>

const TextMessageUserReactionList &TextMessageUserReactions::reactionGroupAt(qint64 index) const
{
    if (index < 0 || index >= m_groups.size())
        return NullReactionList;
    return m_groups.at(index);
}

QString TextMessageUserReactions::emoticonUnicodeTextOfGroupAt(qint64 index) const
{
    // For a bad index or an empty group, the chained look-ups fall through to NullReaction, and
    // the result is a null string.
    return reactionGroupAt(index).reactionAt(0).emoticonUnicodeText();
}

const TextMessageUserReactionList &TextMessageUserReactions::reactionGroupBy(const QString &emoticonUnicodeText) const
{
    if (emoticonUnicodeText.isEmpty())
        return NullReactionList;
    for (const TextMessageUserReactionList &group : m_groups) {
        const TextMessageUserReaction &first = group.reactionAt(0);
        // A null text marks a group that was emptied and not yet dropped by adjust; it is passed
        // over.
        if (!first.emoticonUnicodeText().isNull() && first.emoticonUnicodeText() == emoticonUnicodeText)
            return group;
    }
    return NullReactionList;
}

// Returns the first match in group order, which is the user's only reaction as long as changes go
// through toggleUserReaction.
const TextMessageUserReaction &TextMessageUserReactions::reactionBy(qint64 userId) const
{
    for (const TextMessageUserReactionList &group : m_groups) {
        const TextMessageUserReaction &reaction = group.reactionBy(userId);
        if (!reaction.isNull())
            return reaction;
    }
    return NullReaction;
}

// Leaves the group in place even if this was its last reaction, and does not re-sort. Call adjust
// once the whole change is done.
TextMessageUserReaction TextMessageUserReactions::takeReactionBy(qint64 userId)
{
    for (TextMessageUserReactionList &group : m_groups) {
        const qint64 index = group.reactionIndexBy(userId);
        if (index != -1)
            return group.takeReactionAt(index);
    }
    return NullReaction;
}

bool TextMessageUserReactions::removeUserReaction(qint64 userId)
{
    for (TextMessageUserReactionList &group : m_groups) {
        if (group.removeUserReaction(userId)) {
            // adjust removes and reorders groups, which invalidates the loop's iterators and the
            // group reference, so the method has to return right after it.
            adjust();
            return true;
        }
    }
    return false;
}

// Replaces an earlier reaction of the same user only within the matching group. A reaction with
// another emoticon stays, so take it out first, as toggleUserReaction does. The popularity order
// is left to adjust.
void TextMessageUserReactions::insertReaction(const TextMessageUserReaction &reaction)
{
    if (reaction.isNull())
        return;
    for (TextMessageUserReactionList &group : m_groups) {
        if (group.reactionAt(0).emoticonUnicodeText() == reaction.emoticonUnicodeText()) {
            group.insertReaction(reaction);
            return;
        }
    }
    // No group has this emoticon yet, so a new one starts at the end with a count of 1.
    m_groups.append(TextMessageUserReactionList({reaction}));
}

// Sets, switches or clears the user's reaction. If user 7 has emoticon A, toggling A removes it,
// toggling B moves the user from A to B, and an empty text removes whatever is there.
void TextMessageUserReactions::toggleUserReaction(qint64 userId, const QString &emoticonUnicodeText)
{
    if (userId < 0)
        return;
    if (emoticonUnicodeText.isEmpty()) {
        if (removeUserReaction(userId))
            adjust();
        return;
    }
    // The old reaction is taken out in every case; only a different emoticon, or no previous one,
    // leads to an insertion. Choosing the same emoticon again therefore switches it off.
    const TextMessageUserReaction previous = takeReactionBy(userId);
    if (previous.isNull() || previous.emoticonUnicodeText() != emoticonUnicodeText) {
        insertReaction(TextMessageUserReaction(emoticonUnicodeText, userId,
                                               QDateTime::currentMSecsSinceEpoch()));
    }
    adjust();
}

void TextMessageUserReactions::adjust()
{
    // Empty groups go first, so that each group left has a first reaction to give its emoticon.
    m_groups.removeIf([](const TextMessageUserReactionList &group) { return group.isEmpty(); });
    // Sorts by descending count. Stability keeps tied groups in their present order: counts A 1, B
    // 2, C 1 become B, A, C.
    std::stable_sort(m_groups.begin(), m_groups.end(),
                     [](const TextMessageUserReactionList &a, const TextMessageUserReactionList &b) {
                         return a.reactionCount() > b.reactionCount();
                     });
}

// Writes the group count, then for each group its emoticon, its reaction count and a user id and
// timestamp per reaction. One group with two reactions makes 1 + 2 + 2 * 2 = 7 elements.
// fromByteArray reads the same sequence, so both must change together.
QByteArray TextMessageUserReactions::toByteArray() const
{
    if (m_groups.isEmpty())
        return QByteArray();
    ArgList args;
    args.appendInt32(int(m_groups.size()));
    for (const TextMessageUserReactionList &group : m_groups) {
        // The emoticon is written once per group and given back to each reaction on reading.
        args.appendString(group.reactionAt(0).emoticonUnicodeText());
        args.appendInt32(int(group.reactionCount()));
        for (const TextMessageUserReaction &reaction : group.reactions()) {
            args.appendInt64(reaction.userId());
            args.appendInt64(reaction.reactionTimestampUtc());
        }
    }
    return args.data();
}

// Group order is taken from the bytes as it stands, without a call to adjust. Within a group, the
// list constructor drops null reactions and sorts by time again.
TextMessageUserReactions TextMessageUserReactions::fromByteArray(const QByteArray &bytes)
{
    TextMessageUserReactions result;
    if (bytes.isEmpty())
        return result;
    // Counts come from the input: every step consumes elements, so the loops end with the
    // reader's first error at the latest.
    ArgReader reader(bytes);
    const int groupCount = reader.nextInt32();
    for (int g = 0; g < groupCount && !reader.hasError(); ++g) {
        const QString text = reader.nextString();
        const int reactionCount = reader.nextInt32();
        QList<TextMessageUserReaction> reactions;
        for (int r = 0; r < reactionCount && !reader.hasError(); ++r) {
            const qint64 userId = reader.nextInt64();
            const qint64 timestamp = reader.nextInt64();
            // After a failed read the values are not usable, so the pair is not added.
            if (!reader.hasError())
                reactions.append(TextMessageUserReaction(text, userId, timestamp));
        }
        if (!reader.hasError())
            result.m_groups.append(TextMessageUserReactionList(reactions));
    }
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        // One error discards the groups already read too; callers get either the complete content
        // or an empty object.
        return TextMessageUserReactions();
    }
    return result;
}

QString TextMessageUserReactions::toString() const
{
    if (m_groups.isEmpty())
        return QStringLiteral("TextMessageUserReactions[empty]");
    QStringList texts;
    for (const TextMessageUserReactionList &group : m_groups)
        texts.append(group.toString());
    return QStringLiteral("TextMessageUserReactions[") + texts.join(u',') + u']';
}

QDebug operator<<(QDebug debug, const TextMessageUserReactions &reactions)
{
    QDebugStateSaver saver(debug);
    debug.noquote() << reactions.toString();
    return debug;
}
