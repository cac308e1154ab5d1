/*
 * Builds, compares and prints a single reaction, and defines the shared null one that look-ups
 * return when nothing is found.
 */
#include "TextMessageUserReaction.h"

// constinit requires initialization at compile time, so the object is ready even for constructors
// of globals in other source files.
constinit const TextMessageUserReaction NullReaction;

TextMessageUserReaction::TextMessageUserReaction(const QString &emoticonUnicodeText, qint64 userId,
                                                 qint64 reactionTimestampUtc)
    : m_emoticonUnicodeText(emoticonUnicodeText)
    , m_userId(userId)
    , m_reactionTimestampUtc(reactionTimestampUtc)
{
}

bool TextMessageUserReaction::operator==(const TextMessageUserReaction &other) const
{
    // Null reactions are all equal, whatever they hold: one with a text but user -1 equals a
    // default one.
    const bool null = isNull();
    if (null != other.isNull())
        return false;
    if (null)
        return true;
    return m_userId == other.m_userId && m_reactionTimestampUtc == other.m_reactionTimestampUtc
           && m_emoticonUnicodeText == other.m_emoticonUnicodeText;
}

QString TextMessageUserReaction::toString() const
{
    if (isNull())
        return QStringLiteral("TextMessageReaction[Null]");
    QString codePoints;
    // toUcs4() joins surrogate pairs, so a thumbs-up prints as U0001f44d and not as two halves.
    for (const char32_t codePoint : m_emoticonUnicodeText.toUcs4())
        codePoints += QStringLiteral("U%1").arg(uint(codePoint), 8, 16, QLatin1Char('0'));
    return QStringLiteral("TextMessageReaction[emoticonUnicodeText=\"") + codePoints
           + QStringLiteral("\", userId=") + QString::number(m_userId)
           + QStringLiteral(", m_reactionTimestampUtc=") + QString::number(m_reactionTimestampUtc) + u']';
}

QDebug operator<<(QDebug debug, const TextMessageUserReaction &reaction)
{
    // Restores the caller's stream settings on return, so noquote() affects this output alone.
    QDebugStateSaver saver(debug);
    debug.noquote() << reaction.toString();
    return debug;
}
