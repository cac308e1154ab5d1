#pragma once

#include <QDebug>
#include <QString>

// One user's emoticon reaction to a text message.
class TextMessageUserReaction
{
public:
    constexpr TextMessageUserReaction() = default;
    TextMessageUserReaction(const QString &emoticonUnicodeText, qint64 userId, qint64 reactionTimestampUtc);

    const QString &emoticonUnicodeText() const { return m_emoticonUnicodeText; }
    qint64 userId() const { return m_userId; }
    qint64 reactionTimestampUtc() const { return m_reactionTimestampUtc; }

    bool isNull() const { return m_emoticonUnicodeText.isNull() || m_userId < 0; }

    bool operator==(const TextMessageUserReaction &other) const;
    bool operator!=(const TextMessageUserReaction &other) const { return !(*this == other); }

    QString toString() const;

private:
    QString m_emoticonUnicodeText;
    qint64 m_userId = -1;
    qint64 m_reactionTimestampUtc = 0;
};

// Orders the reactions of a group by reaction time.
struct ReactionOrderComparator
{
    bool operator()(const TextMessageUserReaction &a, const TextMessageUserReaction &b) const
    {
        return a.reactionTimestampUtc() < b.reactionTimestampUtc();
    }
};

// The "not found" answer of the reaction look-ups.
extern const TextMessageUserReaction NullReaction;

QDebug operator<<(QDebug debug, const TextMessageUserReaction &reaction);
