/*
 * Keeps one checkable action per composer, whose icon and text follow its checked state. Callers
 * get it from instance, which looks among the composer's children before it creates one. The
 * permission watcher is given the room and whether the composer has a parent message, both read
 * once in the constructor.
 */
#include "impl/RecordVoiceMessageAction.h"

#include "Model.h"
#include "TextMessage.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"
#include "impl/Msg.h"
#include "impl/TextMessageEditorViewImpl.h"
#include "permission_watchers/TextMessagePermissionWatchers.h"

namespace text_message_editor_view_impl {

RecordVoiceMessageAction *RecordVoiceMessageAction::instance(TextMessageEditorViewImpl *composer)
{
    if (auto *action = composer->findChild<RecordVoiceMessageAction *>(QString(), Qt::FindDirectChildrenOnly))
        return action;
    return new RecordVoiceMessageAction(composer);
}

RecordVoiceMessageAction::RecordVoiceMessageAction(TextMessageEditorViewImpl *composer)
    : InteractiveAction(composer->viewContext(), composer), m_composer(composer)
{
    setCheckable(true);
    Model *model = composer->viewContext()->model();
    setPermissionWatcher(new CreateAttachmentWithNewTextMessagePermissionWatcher(
        composer->roomId(), TextMessage::isParentTextMessageIdDefined(composer->parentTextMessageId()),
        model->myUserId(), model->engine(), this));
    // toggled also fires when code calls setChecked, so the look follows a change that came
    // without a trigger.
    connect(this, &QAction::toggled, this, [this] {
        updateIcon();
        updateText();
    });
    updateIcon();
    updateText();
}

void RecordVoiceMessageAction::onTriggered()
{
    // The base handler runs first, so the icon and text match the checked state it leaves behind.
    InteractiveAction::onTriggered();
    updateIcon();
    updateText();
}

void RecordVoiceMessageAction::updateIcon()
{
    setSvgIcon(isChecked() ? Glyphs::microphoneFilled() : Glyphs::microphone());
}

void RecordVoiceMessageAction::updateText()
{
    setText(isChecked() ? Msg::stop_recording() : Msg::record_voice_message());
}

} // namespace text_message_editor_view_impl
