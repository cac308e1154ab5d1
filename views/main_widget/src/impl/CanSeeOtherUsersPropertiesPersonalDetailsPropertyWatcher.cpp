/*
 * Reacts to a change of one server-wide permission by bringing the locally held users in line with
 * it. Engine events are filtered down to a real change of that permission; then either a forced
 * sync is started or personal details are cleared and the users written back.
 */
#include "impl/CanSeeOtherUsersPropertiesPersonalDetailsPropertyWatcher.h"

#include "Controller.h"
#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "User.h"
#include "UserEngine.h"
#include "UserList.h"
#include "ViewContext.h"
#include "permission_watchers/PermissionStateWatchers.h"

namespace main_widget_impl {

CanSeeOtherUsersPropertiesPersonalDetailsPropertyWatcher::CanSeeOtherUsersPropertiesPersonalDetailsPropertyWatcher(
    ViewContext *viewContext, QObject *parent)
    : QObject(parent)
    , m_viewContext(viewContext)
{
    connect(viewContext->model()->engine(), &Engine::engineEvent, this,
            &CanSeeOtherUsersPropertiesPersonalDetailsPropertyWatcher::onEngineEvent);
}

void CanSeeOtherUsersPropertiesPersonalDetailsPropertyWatcher::onEngineEvent(const EngineEvent &event)
{
    if (event.type() != EngineEventType::ServerPropertyChanged)
        return;
    // The cast relies on the type check above.
    const auto &changed = static_cast<const ServerPropertyChangedEngineEvent &>(event);
    if (changed.oldServerProperty().toBasicGlobalPermissions().canSeeOtherUsersPropertiesPersonalDetails()
        == changed.serverProperty().toBasicGlobalPermissions().canSeeOtherUsersPropertiesPersonalDetails())
        return;
    Model *model = m_viewContext->model();
    Engine *engine = model->engine();
    const qint64 myUserId = model->myUserId();
    // The decision rests on the permission of the own user, not on the new server value alone.
    const CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher watcher(myUserId, engine, nullptr);
    if (watcher.permission().isGranted()) {
        m_viewContext->controller()->startForceSyncUsers();
        return;
    }
    const UserSet users = engine->userEngine()->allUsers();
    UserList list(users.list());
    // The own user keeps the details, though the loop below writes that user back too.
    list.clearPersonalDetailsForAllUsers({myUserId});
    for (const User &user : list)
        engine->userEngine()->updateUser(user);
}

} // namespace main_widget_impl
