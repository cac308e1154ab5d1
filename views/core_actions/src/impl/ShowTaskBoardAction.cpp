/*
 * Runs the registered task board popup on a trigger, with the action's availability left to a
 * watcher on my user's permission.
 */
#include "impl/ShowTaskBoardAction.h"

#include "impl/Msg.h"
#include "CoreActionsPopups.h"
#include "Model.h"
#include "ViewContext.h"
#include "permission_watchers/PermissionStateWatchers.h"
#include "glyphs/Glyphs.h"

namespace core_actions_impl {

ShowTaskBoardAction::ShowTaskBoardAction(ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::taskBoard(), Msg::taskBoard(), viewContext, parent)
{
    // Dereferences the model during construction, so the context must already have one.
    setPermissionWatcher(new UiCanSeeTaskBoardPermissionWatcher(viewContext->model()->myUserId(),
                                                                viewContext->model()->engine(), this));
}

void ShowTaskBoardAction::onTriggered()
{
    InteractiveAction::onTriggered();
    // Looked up per trigger, so a popup registered after construction is found too.
    if (const auto popup = CoreActionsPopups::registered().showTaskBoard)
        popup(viewContext());
}

} // namespace core_actions_impl
