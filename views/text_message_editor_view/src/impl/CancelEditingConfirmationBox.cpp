/*
 * Puts a destructive yes-or-no question in front of the composer's cancelEditing. popup builds the
 * box and hands it to the view context for display; confirming runs cancelEditing, and the end of
 * the box gives the focus back to the composer.
 */
#include "impl/CancelEditingConfirmationBox.h"

#include "ViewContext.h"
#include "impl/Msg.h"
#include "impl/TextMessageEditorViewImpl.h"
#include "internationalization/TrCommon.h"

#include <QPointer>

namespace text_message_editor_view_impl {

CancelEditingConfirmationBox *CancelEditingConfirmationBox::popup(TextMessageEditorViewImpl *composer)
{
    auto *box = new CancelEditingConfirmationBox(composer);
    composer->viewContext()->popup(box);
    return box;
}

CancelEditingConfirmationBox::CancelEditingConfirmationBox(TextMessageEditorViewImpl *composer)
    : InteractiveConfirmationBox(createTitle(), createText(), nullptr, composer->viewContext())
{
    setDestructive(true);
    connect(this, &MConfirmationBox::confirmed, composer, &TextMessageEditorViewImpl::cancelEditing);
    const QPointer<TextMessageEditorViewImpl> guarded(composer);
    // Tied to destruction rather than to a button, so the focus returns whichever way the box was
    // answered. The guard covers a composer that is gone by then.
    connect(this, &QObject::destroyed, composer, [guarded] {
        if (guarded)
            guarded->setFocus(Qt::OtherFocusReason);
    });
}

QString CancelEditingConfirmationBox::createTitle()
{
    return Msg::cancel_editing_title();
}

QString CancelEditingConfirmationBox::createText()
{
    return Msg::unsaved_changes_lost() + QStringLiteral("\r\n\r\n") + TrCommon::areYouSure();
}

} // namespace text_message_editor_view_impl
