/*
 * Turns a trigger of the action into a screenshot that is handed to the composer.
 * SnippingToolAction::onTriggered starts a helper, and the image arrives through its
 * screenshotReady signal. Permission and visibility combine the base class's answer with whether
 * the screen can be snipped at all, which is tested again on each trigger.
 */
#include "impl/SnippingToolAction.h"

#include "Model.h"
#include "TextMessage.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"
#include "impl/Msg.h"
#include "impl/TextMessageEditorViewImpl.h"
#include "permission_watchers/TextMessagePermissionWatchers.h"
#include "widgets/screen_snipping/ScreenSnippingHelper.h"
#include "widgets/screen_snipping/ScreenSnippingTool.h"

namespace text_message_editor_view_impl {

SnippingToolAction::SnippingToolAction(TextMessageEditorViewImpl *composer, QObject *parent)
    : InteractiveAction(Glyphs::snippingTool(), Msg::snipping_tool(), composer->viewContext(), parent)
    , m_composer(composer)
{
    Model *model = composer->viewContext()->model();
    setPermissionWatcher(new CreateAttachmentWithNewTextMessagePermissionWatcher(
        composer->roomId(), TextMessage::isParentTextMessageIdDefined(composer->parentTextMessageId()),
        model->myUserId(), model->engine(), this));
    // Run here because a virtual call from the base constructor would not reach the override
    // below.
    refresh();
}

bool SnippingToolAction::isPermissionGranted() const
{
    return InteractiveAction::isPermissionGranted() && ScreenSnippingTool::isFeatureAvailable();
}

void SnippingToolAction::refresh()
{
    // The base class goes first, so the hiding below has the last word on visibility.
    InteractiveAction::refresh();
    if (!ScreenSnippingTool::isFeatureAvailable())
        setVisible(false);
}

void SnippingToolAction::onTriggered()
{
    InteractiveAction::onTriggered();
    if (!ScreenSnippingTool::isFeatureAvailable())
        return;
    // A child of the action, so it cannot outlive the receiver of its image.
    auto *helper = new ScreenSnippingHelper(viewContext()->mainWidget(), this);
    connect(helper, &ScreenSnippingHelper::screenshotReady, this, &SnippingToolAction::onScreenshotReady);
}

void SnippingToolAction::onScreenshotReady(const QImage &image)
{
    m_composer->addImageToAttach(image);
}

} // namespace text_message_editor_view_impl
