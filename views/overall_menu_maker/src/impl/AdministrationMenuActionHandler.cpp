/*
 * Keeps an entry's visibility in step with a permission watcher. A change of my user id in the
 * model is passed to the watcher, and the watcher's changed signal leads to refresh, which reads
 * the permission again.
 */
#include "impl/AdministrationMenuActionHandler.h"

#include "Model.h"
#include "ModelEvents.h"
#include "ViewContext.h"
#include "impl/Msg.h"
#include "permission_watchers/UserPermissionWatchers.h"

#include <QAction>

namespace overall_menu_maker_impl {

AdministrationMenuActionHandler::AdministrationMenuActionHandler(ViewContext *viewContext, QAction *action)
    : QObject(action)
    , m_viewContext(viewContext)
    , m_action(action)
{
    action->setText(Msg::administration());
    Model *model = viewContext->model();
    connect(model, &Model::modelEvent, this, &AdministrationMenuActionHandler::onModelEvent);
    m_watcher = new AdminActionPermissionWatcher(model->myUserId(), model->engine(), this);
    connect(m_watcher, &PermissionWatcher::changed, this, &AdministrationMenuActionHandler::refresh);
    // Sets the first state, as the signal only reports later changes; the watcher must exist by
    // now.
    refresh();
}

void AdministrationMenuActionHandler::refresh()
{
    m_action->setVisible(m_watcher->permission().isGranted());
}

// Visibility is not touched here, only the user whose permission is watched.
void AdministrationMenuActionHandler::onModelEvent(const ModelEvent &event)
{
    if (event.type() == ModelEventType::MyUserIdChanged)
        m_watcher->setRequesterUserId(m_viewContext->model()->myUserId());
}

} // namespace overall_menu_maker_impl
