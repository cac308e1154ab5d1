/*
 * Runs the registered meetings popup on a trigger, while a watcher on my user's permission decides
 * whether the action is available.
 */
#include "impl/ShowMeetingsAction.h"

#include "impl/Msg.h"
#include "CoreActionsPopups.h"
#include "Model.h"
#include "ViewContext.h"
#include "permission_watchers/PermissionStateWatchers.h"
#include "glyphs/Glyphs.h"

namespace core_actions_impl {

ShowMeetingsAction::ShowMeetingsAction(ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::calendar(), Msg::meetings(), viewContext, parent)
{
    // The model is dereferenced at once, so the context needs its model before this action is
    // built.
    setPermissionWatcher(new UiCanSeeMeetingBoardPermissionWatcher(viewContext->model()->myUserId(),
                                                                   viewContext->model()->engine(), this));
}

void ShowMeetingsAction::onTriggered()
{
    InteractiveAction::onTriggered();
    if (const auto popup = CoreActionsPopups::registered().showMeetings)
        popup(viewContext());
}

} // namespace core_actions_impl
