/*
 * Converts message text between typed, stored and displayed form, reduces it to plain text and
 * proposes meeting times. Stored text depends on one rule: an odd run of "@" before "user#" and
 * digits is a tag, and an even run is literal text. convertUserTagsToUserIds keeps that rule by
 * doubling each "@" outside a tag, and convertUserTagsToUserNames reads it back. Both copy the
 * text between matches piece by piece, with position marking the end of what has been copied.
 */
#include "TextMessageUtil.h"

#include "Engine.h"
#include "EngineError.h"
#include "RemoteRichTextDocument.h"
#include "TextMessageEngine.h"
#include "UserEngine.h"
#include "prime/FlatSet.h"

#include <QDateTime>
#include <QDebug>
#include <QRegularExpression>

namespace {

constexpr qint64 HourMillis = 3600000;
constexpr qint64 DayMillis = 86400000;
// Half an hour, used only when no earlier meeting supplies a duration.
constexpr qint64 DefaultMeetingDurationMillis = 1800000;

QString doubledAts(QString text)
{
    return text.replace(QLatin1Char('@'), QLatin1String("@@"));
}

// Pairs are taken from the left, so an odd run keeps its last "@": "@@@" becomes "@@".
QString undoubledAts(QString text)
{
    return text.replace(QLatin1String("@@"), QLatin1String("@"));
}

} // namespace

QString TextMessageUtil::convertUserTagsToUserIds(const QString &text, QList<long long> *userIds) const
{
    // The name may hold one inner "@", as an address does. A dot or hyphen counts only between
    // word characters, so "@ann." yields "ann".
    static const QRegularExpression mention(QStringLiteral("@(\\w+(?:[.-]\\w+)*(?:@\\w+(?:[.-]\\w+)*)?)"));
    if (userIds)
        userIds->clear();
    QString result;
    qsizetype position = 0;
    QRegularExpressionMatchIterator it = mention.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const User user = m_engine->userEngine()->findUserByUserName(match.captured(1));
        // position stays put, so the unknown mention is copied later as ordinary text. With ann as
        // user 7 and no user b, "@ann a@b" becomes "@user#7 a@@b".
        if (user.isNull())
            continue;
        result += doubledAts(text.mid(position, match.capturedStart() - position));
        result += QStringLiteral("@user#") + QString::number(user.userId());
        if (userIds)
            userIds->append(user.userId());
        position = match.capturedEnd();
    }
    result += doubledAts(text.mid(position));
    if (userIds)
        FlatSet<long long>::sortAndRemoveDuplicates(userIds);
    return result;
}

QString TextMessageUtil::convertUserTagsToUserNames(const QString &text, QList<int> *positions,
                                                    QList<long long> *userIds) const
{
    static const QRegularExpression tag(QStringLiteral("(@+)user#(\\d+)"));
    QString result;
    qsizetype position = 0;
    QRegularExpressionMatchIterator it = tag.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // "@@user#7" is the stored form of a literal "@user#7". "@@@user#7" is a literal "@"
        // followed by a tag.
        if (match.capturedLength(1) % 2 == 0)
            continue;
        bool ok = false;
        const qint64 userId = match.captured(2).toLongLong(&ok);
        // Digits too large for 64 bits are not an id; the text stays and is copied with the next
        // piece.
        if (!ok)
            continue;
        // The piece includes the run of "@", so the tag's own "@" remains in front of the name.
        result += undoubledAts(text.mid(position, match.capturedEnd(1) - position));
        const User user = m_engine->userEngine()->findUserByUserId(userId);
        if (user.isNull()) {
            result += QStringLiteral("unknown") + match.captured(2);
        } else {
            // The position is that of the name's first character, after the "@": 3 for the tag in
            // "Hi @user#7" would be the "@", and 4 is recorded.
            if (positions)
                positions->append(int(result.size()));
            if (userIds)
                userIds->append(userId);
            result += user.userName();
        }
        position = match.capturedEnd();
    }
    result += undoubledAts(text.mid(position));
    // Ids end up sorted and unique while positions keep text order and repeats, so the two lists
    // cannot be paired by index.
    if (userIds)
        FlatSet<long long>::sortAndRemoveDuplicates(userIds);
    return result;
}

QString TextMessageUtil::textMessagePlainText(const TextMessage &textMessage, bool removeEmptyLines,
                                              bool trimAndCollapseSpaces, bool lineBreaksToSpaces) const
{
    static const QRegularExpression emptyLines(QStringLiteral("^\\s*^"), QRegularExpression::MultilineOption);
    static const QRegularExpression lineBreak(QStringLiteral("[\\n\\r]"));
    static const QRegularExpression lineEdges(QStringLiteral("^\\s+|\\s+$"), QRegularExpression::MultilineOption);
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));

    QString text = textMessage.text();
    switch (textMessage.textMarkupType().value()) {
    case TextMarkupType::TextHtml:
        text = RemoteRichTextDocument::htmlToPlainText(text);
        break;
    case TextMarkupType::TextMarkdown:
        text = RemoteRichTextDocument::markdownToPlainText(text);
        break;
    default:
        break;
    }
    // This must come before line breaks turn into spaces, since afterwards there are no lines left
    // to recognise as empty.
    if (removeEmptyLines)
        text.replace(emptyLines, QString());
    if (lineBreaksToSpaces)
        text.replace(lineBreak, QStringLiteral(" "));
    if (trimAndCollapseSpaces) {
        text.replace(lineEdges, QString());
        // Only spaces and tabs collapse here, so remaining line breaks survive. With
        // lineBreaksToSpaces, "a \n b" has become three spaces between the letters and ends as "a
        // b".
        text.replace(blanks, QStringLiteral(" "));
    }
    return text;
}

QString TextMessageUtil::textMessagePlainText(qint64 textMessageId, bool removeEmptyLines,
                                              bool trimAndCollapseSpaces, bool lineBreaksToSpaces) const
{
    const TextMessage textMessage = m_engine->textMessageEngine()->findTextMessageByTextMessageId(textMessageId);
    if (textMessage.isNull()) {
        qCritical().noquote() << EngineError::msgTextMessageNotFoundByTextMessageId(textMessageId);
        return QString();
    }
    return textMessagePlainText(textMessage, removeEmptyLines, trimAndCollapseSpaces, lineBreaksToSpaces);
}

DateTimeDuration TextMessageUtil::guessNextMeetingDateTimeDurationByRoomId(qint64 roomId) const
{
    return guessNextMeetingDateTimeDurationByRoomId(roomId, QDateTime::currentMSecsSinceEpoch());
}

DateTimeDuration TextMessageUtil::guessNextMeetingDateTimeDurationByRoomId(qint64 roomId, qint64 nowUtcMillis) const
{
    const TextMessageSet meetings = m_engine->textMessageEngine()->textMessagesByRoomIdsAndTextMessageType(
        FlatSet<long long>{roomId}, TextMessageType::Meeting);
    const DateTimeDuration last = meetings.isEmpty()
        ? DateTimeDuration()
        : meetings.at(meetings.size() - 1).properties().dateTimeDuration();
    // Covers a room without meetings too. The start is the next full hour strictly after now: both
    // 10:00 and 10:20 give 11:00.
    if (last.isNull())
        return DateTimeDuration((nowUtcMillis / HourMillis + 1) * HourMillis, DefaultMeetingDurationMillis);
    const qint64 start = last.dateTimeUtcMillis();
    const qint64 lastDay = start / DayMillis;
    const qint64 today = nowUtcMillis / DayMillis;
    // Days are counted in UTC and the time of day is kept. A last meeting on day 11 at 09:00 is
    // proposed for day 12 if today is day 11, and for day 15 if today is day 15.
    const qint64 proposedDay = lastDay >= today ? lastDay + 1 : today;
    return DateTimeDuration(proposedDay * DayMillis + (start - lastDay * DayMillis), last.durationMillis());
}
