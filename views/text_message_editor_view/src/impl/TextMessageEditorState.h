/*
 * Defines the value that carries unsent content between a composer, the storage of drafts and the
 * outbox. A state has getters but no setters, so changing one part means building a new state or
 * assigning a whole one. Copies name the same files on disk: whoever discards the temporary files
 * of one copy takes them away from the other copies too.
 */
#pragma once

#include "DateTimeDuration.h"
#include "IssueStatus.h"
#include "IssueType.h"
#include "TextMarkupType.h"
#include "TextMessagePriority.h"
#include "TextMessageType.h"
#include "prime/FlatSet.h"

#include <QList>
#include <QString>

namespace text_message_editor_view_impl {

// A file waiting to be sent; a temporary one (a recording, a pasted image) belongs to the
// composer and is deleted when it is discarded.
struct AttachmentFile
{
    QString path;
    bool isTemporary = false;

    // Path and flag both count: the same path once as temporary and once as a permanent file gives
    // two different attachments. The storage relies on this when it looks for files that a new
    // draft carries on.
    bool operator==(const AttachmentFile &other) const = default;
};

// The unsent content of one composer, kept while no composer of its thread exists.
class TextMessageEditorState
{
public:
    // Gives a state that belongs to no room, since both the room and the thread are -1. A blank
    // state for a known thread comes from TextMessageEditorStateStorage::makeDefaultState()
    // instead.
    TextMessageEditorState() = default;
    TextMessageEditorState(qint64 roomId, qint64 parentTextMessageId, qint64 editingTextMessageId,
                           qint64 quotedTextMessageId, const TextMessageType &textMessageType,
                           const TextMessagePriority &textMessagePriority, const TextMarkupType &textMarkupType,
                           const IssueType &issueType, const IssueStatus &issueStatus,
                           const FlatSet<qint64> &assignedUserIds, const DateTimeDuration &meetingDateTimeDuration,
                           const QList<AttachmentFile> &attachmentFiles, const QString &text);

    qint64 roomId() const { return m_roomId; }
    qint64 parentTextMessageId() const { return m_parentTextMessageId; }
    qint64 editingTextMessageId() const { return m_editingTextMessageId; }
    qint64 quotedTextMessageId() const { return m_quotedTextMessageId; }
    const TextMessageType &textMessageType() const { return m_textMessageType; }
    const TextMessagePriority &textMessagePriority() const { return m_textMessagePriority; }
    const TextMarkupType &textMarkupType() const { return m_textMarkupType; }
    const IssueType &issueType() const { return m_issueType; }
    const IssueStatus &issueStatus() const { return m_issueStatus; }
    const FlatSet<qint64> &assignedUserIds() const { return m_assignedUserIds; }
    const DateTimeDuration &meetingDateTimeDuration() const { return m_meetingDateTimeDuration; }
    const QList<AttachmentFile> &attachmentFiles() const { return m_attachmentFiles; }
    const QString &text() const { return m_text; }

    // Deletes the temporary files of a state that is thrown away.
    void discardTemporaryFiles() const;

private:
    // In the four ids -1 stands for none: no room, no thread, no message being edited, no message
    // replied to.
    qint64 m_roomId = -1;
    qint64 m_parentTextMessageId = -1;
    qint64 m_editingTextMessageId = -1;
    qint64 m_quotedTextMessageId = -1;
    TextMessageType m_textMessageType = TextMessageType::Regular;
    TextMessagePriority m_textMessagePriority = TextMessagePriority::Normal;
    TextMarkupType m_textMarkupType = TextMarkupType::TextPlain;
    IssueType m_issueType = IssueType::Task;
    IssueStatus m_issueStatus = IssueStatus::Backlog;
    FlatSet<qint64> m_assignedUserIds;
    DateTimeDuration m_meetingDateTimeDuration;
    QList<AttachmentFile> m_attachmentFiles;
    QString m_text;
};

} // namespace text_message_editor_view_impl
