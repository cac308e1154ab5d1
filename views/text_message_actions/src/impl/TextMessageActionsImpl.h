/*
 * Keeps one pointer per action of a message and hands it out through the overrides of the base
 * class. The constructor fills all eleven on both of its paths, with working actions or with empty
 * placeholders, so the accessors return no null pointer.
 */
#pragma once

#include "TextMessageActions.h"

namespace text_message_actions_impl {

class TextMessageActionsImpl : public TextMessageActions
{
public:
    TextMessageActionsImpl(qint64 textMessageId, ViewContext *viewContext, QObject *parent);

    QAction *replyToTextMessageAction() const override { return m_reply; }
    QAction *openDiscussionAction() const override { return m_openDiscussion; }
    QAction *changeTextMessageTypeToRegularAction() const override { return m_toRegular; }
    QAction *changeTextMessageTypeToIssueAction() const override { return m_toIssue; }
    QAction *changeTextMessageTypeToMeetingAction() const override { return m_toMeeting; }
    QAction *editTextMessageTextAction() const override { return m_edit; }
    QAction *attachFileAction() const override { return m_attachFile; }
    QAction *attachFilesFromClipboardAction() const override { return m_attachFromClipboard; }
    QAction *attachScreenAreaActionAction() const override { return m_attachScreenArea; }
    QAction *deleteTextMessageAction() const override { return m_delete; }
    QAction *copyTextMessageLinkAction() const override { return m_copyLink; }
    QList<QAction *> allTextMessageActions() const override;

private:
    // Typed as QAction because a placeholder is no InteractiveAction; a caller that needs the
    // richer type has to cast and check the result. The set is given to the actions as their
    // parent, so no destructor deletes them here.
    QAction *m_reply = nullptr;
    QAction *m_openDiscussion = nullptr;
    QAction *m_toRegular = nullptr;
    QAction *m_toIssue = nullptr;
    QAction *m_toMeeting = nullptr;
    QAction *m_edit = nullptr;
    QAction *m_attachFile = nullptr;
    QAction *m_attachFromClipboard = nullptr;
    QAction *m_attachScreenArea = nullptr;
    QAction *m_delete = nullptr;
    QAction *m_copyLink = nullptr;
};

} // namespace text_message_actions_impl
