/*
 * Lets the user pick files and hands them to the composer, with a permission watcher set up for
 * attaching to a new message in that composer's thread. Triggering schedules the dialog and
 * doesn't wait for it.
 */
#include "impl/AttachFilesAction.h"

#include "Model.h"
#include "TextMessage.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"
#include "impl/Msg.h"
#include "impl/SelectFileDialog.h"
#include "impl/TextMessageEditorViewImpl.h"
#include "permission_watchers/TextMessagePermissionWatchers.h"
#include "widgets/window/WidgetUtil.h"

#include <QPointer>
#include <QTimer>

namespace text_message_editor_view_impl {

AttachFilesAction::AttachFilesAction(TextMessageEditorViewImpl *composer, QObject *parent)
    : InteractiveAction(Glyphs::paperClip(), Msg::attach_files(), composer->viewContext(), parent)
    , m_composer(composer)
{
    Model *model = composer->viewContext()->model();
    setPermissionWatcher(new CreateAttachmentWithNewTextMessagePermissionWatcher(
        composer->roomId(), TextMessage::isParentTextMessageIdDefined(composer->parentTextMessageId()),
        model->myUserId(), model->engine(), this));
}

void AttachFilesAction::onTriggered()
{
    InteractiveAction::onTriggered();
    // Opens the dialog from the event loop, after the trigger has returned; the call is dropped if
    // this action is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Becomes null if the composer is deleted while the dialog is open.
        const QPointer<TextMessageEditorViewImpl> composer(m_composer);
        const QList<QString> files = SelectFileDialog::getFileNames(WidgetUtil::findWindow(this));
        if (composer && !files.isEmpty())
            composer->addFilesToAttach(files);
    });
}

} // namespace text_message_editor_view_impl
