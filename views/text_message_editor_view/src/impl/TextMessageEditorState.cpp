/*
 * Fills the snapshot of a composer's content and deletes the temporary files it names. The
 * constructor only copies what it is given, so ids, choices, files and text are kept exactly as
 * the caller read them.
 */
#include "impl/TextMessageEditorState.h"

#include <QFile>

namespace text_message_editor_view_impl {

TextMessageEditorState::TextMessageEditorState(qint64 roomId, qint64 parentTextMessageId, qint64 editingTextMessageId,
                                               qint64 quotedTextMessageId, const TextMessageType &textMessageType,
                                               const TextMessagePriority &textMessagePriority,
                                               const TextMarkupType &textMarkupType, const IssueType &issueType,
                                               const IssueStatus &issueStatus, const FlatSet<qint64> &assignedUserIds,
                                               const DateTimeDuration &meetingDateTimeDuration,
                                               const QList<AttachmentFile> &attachmentFiles, const QString &text)
    : m_roomId(roomId)
    , m_parentTextMessageId(parentTextMessageId)
    , m_editingTextMessageId(editingTextMessageId)
    , m_quotedTextMessageId(quotedTextMessageId)
    , m_textMessageType(textMessageType)
    , m_textMessagePriority(textMessagePriority)
    , m_textMarkupType(textMarkupType)
    , m_issueType(issueType)
    , m_issueStatus(issueStatus)
    , m_assignedUserIds(assignedUserIds)
    , m_meetingDateTimeDuration(meetingDateTimeDuration)
    , m_attachmentFiles(attachmentFiles)
    , m_text(text)
{
}

void TextMessageEditorState::discardTemporaryFiles() const
{
    // Files the user picked from disk are left alone; only those marked temporary are removed. The
    // result of the removal is ignored, so a file that is already gone does no harm. The list
    // itself stays as it was, which means the state must not be used to restore attachments
    // afterwards.
    for (const AttachmentFile &file : m_attachmentFiles) {
        if (file.isTemporary)
            QFile::remove(file.path);
    }
}

} // namespace text_message_editor_view_impl
