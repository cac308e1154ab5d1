/*
 * Keeps the optional data of a message in one place, so that it can be stored as a single block of
 * bytes. All fields exist whatever the type of the message, and nothing here checks that they fit
 * it: the bag of a plain chat message also reports an issue type and a status, namely the
 * defaults. Callers therefore look at the message type before they give these fields a meaning.
 */
#pragma once

#include "DateTimeDuration.h"
#include "IssueStatus.h"
#include "IssueType.h"
#include "TextMessagePriority.h"
#include "TextMessageReadTimestamps.h"
#include "TextMessageUserReactions.h"
#include "prime/FlatSet.h"

#include <QByteArray>
#include <QString>

// The property bag of a text message: issue and meeting fields, readers, reply and reactions.
class TextMessageProperties
{
public:
    TextMessageProperties() = default;

    TextMessagePriority priority() const { return m_priority; }
    qint64 lastEditedUtcMillis() const { return m_lastEditedUtcMillis; }
    const TextMessageReadTimestamps &textMessageReadTimestamps() const { return m_textMessageReadTimestamps; }
    // For marking readers in place; the setter would need a changed copy of the whole map.
    TextMessageReadTimestamps &textMessageReadTimestampsRef() { return m_textMessageReadTimestamps; }
    IssueType issueType() const { return m_issueType; }
    IssueStatus issueStatus() const { return m_issueStatus; }
    const FlatSet<long long> &issueAssignees() const { return m_issueAssignees; }
    const DateTimeDuration &dateTimeDuration() const { return m_dateTimeDuration; }
    qint64 repliedToTextMessageId() const { return m_repliedToTextMessageId; }
    const TextMessageUserReactions &textMessageUserReactions() const { return m_textMessageUserReactions; }
    // Editing through this reference changes the bag directly, so it must not be used after the
    // bag is gone.
    TextMessageUserReactions &textMessageUserReactionsRef() { return m_textMessageUserReactions; }

    void setPriority(const TextMessagePriority &value) { m_priority = value; }
    void setLastEditedUtcMillis(qint64 value) { m_lastEditedUtcMillis = value; }
    void setTextMessageReadTimestamps(const TextMessageReadTimestamps &value) { m_textMessageReadTimestamps = value; }
    void setIssueType(const IssueType &value) { m_issueType = value; }
    void setIssueStatus(const IssueStatus &value) { m_issueStatus = value; }
    void setIssueAssignees(const FlatSet<long long> &value) { m_issueAssignees = value; }
    void setDateTimeDuration(const DateTimeDuration &value) { m_dateTimeDuration = value; }
    void setRepliedToTextMessageId(qint64 value) { m_repliedToTextMessageId = value; }
    void setTextMessageUserReactions(const TextMessageUserReactions &value) { m_textMessageUserReactions = value; }

    QByteArray toByteArray() const;
    static TextMessageProperties fromByteArray(const QByteArray &bytes);
    // Gives the readers without building the full bag; bytes that do not parse give an empty
    // result.
    static TextMessageReadTimestamps extractTextMessageReadTimestamps(const QByteArray &bytes);
    // fromByteArray(bytes).dateTimeDuration(), without decoding the other fields.
    static DateTimeDuration extractDateTimeDuration(const QByteArray &bytes);

    bool operator==(const TextMessageProperties &other) const;
    bool operator!=(const TextMessageProperties &other) const { return !(*this == other); }

    QString toString() const;

private:
    // Only declared here and defined beside the serialization code, which keeps the codecs out of
    // this header while still giving the table access to the private members.
    struct Fields;

    // The enum defaults here are also named in the codec table of Fields and have to match it.
    TextMessagePriority m_priority = TextMessagePriority::Normal;
    qint64 m_lastEditedUtcMillis = 0;
    TextMessageReadTimestamps m_textMessageReadTimestamps;
    IssueType m_issueType = IssueType::Task;
    IssueStatus m_issueStatus = IssueStatus::Backlog;
    FlatSet<long long> m_issueAssignees;
    DateTimeDuration m_dateTimeDuration;
    // Starts at -1, while m_lastEditedUtcMillis starts at 0, so code that looks for "not a reply"
    // cannot test for 0 alone.
    qint64 m_repliedToTextMessageId = -1;
    TextMessageUserReactions m_textMessageUserReactions;
};
