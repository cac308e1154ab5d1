#pragma once

#include "impl/TextMessageAction.h"

namespace text_message_actions_impl {

// Picks one file with the system's file dialog and uploads it into the message.
class AttachFileAction : public TextMessageAction
{
    Q_OBJECT

public:
    explicit AttachFileAction(const TextMessageActionContext &context);

    void onTriggered() override;
};

// Attaches what the clipboard holds (an image, local files or a text) after a preview;
// its text and icon follow the clipboard live.
class AttachFilesFromClipboardAction : public TextMessageAction
{
    Q_OBJECT

public:
    explicit AttachFilesFromClipboardAction(const TextMessageActionContext &context);

    static QStringList clipboardLocalFiles();

    void refresh() override;
    void onTriggered() override;
};

// Attaches a rectangle of the screen after a preview; not offered where snipping is not
// available (Wayland).
class AttachScreenAreaAction : public TextMessageAction
{
    Q_OBJECT

public:
    explicit AttachScreenAreaAction(const TextMessageActionContext &context);

    bool isPermissionGranted() const override;
    void onTriggered() override;
};

} // namespace text_message_actions_impl
