#pragma once

#include "impl/TextMessageAction.h"

namespace text_message_actions_impl {

// Starts a reply in the composer of the message's room or discussion.
class ReplyToTextMessageAction : public TextMessageAction
{
    Q_OBJECT

public:
    explicit ReplyToTextMessageAction(const TextMessageActionContext &context);

    void onTriggered() override;
};

// Opens the message's discussion scrolled to its end.
class OpenDiscussionAction : public TextMessageAction
{
    Q_OBJECT

public:
    explicit OpenDiscussionAction(const TextMessageActionContext &context);

    void onTriggered() override;
};

// Puts the message into editing.
class EditTextMessageTextAction : public TextMessageAction
{
    Q_OBJECT

public:
    explicit EditTextMessageTextAction(const TextMessageActionContext &context);

    void onTriggered() override;
};

// The message's link on the clipboard; always available.
class CopyTextMessageLinkAction : public InteractiveAction
{
    Q_OBJECT

public:
    CopyTextMessageLinkAction(qint64 textMessageId, ViewContext *viewContext, QObject *parent);

    void onTriggered() override;

private:
    qint64 m_textMessageId;
};

} // namespace text_message_actions_impl
