#pragma once

#include "DateTimeDuration.h"
#include "TextMessage.h"

#include <QList>
#include <QString>

class Engine;

// Services around the text of a message: user mentions ("@user#" and the id in stored
// text, every other "@" doubled), plain text for previews and the proposal of the next
// meeting's time.
class TextMessageUtil
{
public:
    explicit TextMessageUtil(Engine *engine) : m_engine(engine) {}

    // Typed text to stored form: a mention of an existing user name becomes its tag.
    // The ids of the mentioned users go, ascending and once each, into userIds.
    QString convertUserTagsToUserIds(const QString &text, QList<long long> *userIds) const;
    // Stored form to display: tags become user names. Appends the names' positions and the ids.
    QString convertUserTagsToUserNames(const QString &text, QList<int> *positions, QList<long long> *userIds) const;
    QString textMessagePlainText(const TextMessage &textMessage, bool removeEmptyLines, bool trimAndCollapseSpaces,
                                 bool lineBreaksToSpaces) const;
    // A null string when the message is not stored.
    QString textMessagePlainText(qint64 textMessageId, bool removeEmptyLines, bool trimAndCollapseSpaces,
                                 bool lineBreaksToSpaces) const;
    DateTimeDuration guessNextMeetingDateTimeDurationByRoomId(qint64 roomId) const;
    // The same with the current time given (UTC milliseconds).
    DateTimeDuration guessNextMeetingDateTimeDurationByRoomId(qint64 roomId, qint64 nowUtcMillis) const;

private:
    Engine *m_engine;
};
