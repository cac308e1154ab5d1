/*
 * Gathers what the administration actions share: opening one window per profile with common
 * options, and tying an action to the user's administrator permission.
 */
#include "impl/AdminActionsUtil.h"

#include "InteractiveAction.h"
#include "Model.h"
#include "ViewContext.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/Profile.h"
#include "config_sections/GeneralConfig.h"
#include "permission_watchers/UserPermissionWatchers.h"
#include "widgets/tool_widget/ToolWidget.h"

namespace admin_actions_impl {

ToolWidgetOptions toolWidgetOptions()
{
    ToolWidgetOptions options;
    const ApplicationConfig *config = ApplicationConfig::global();
    // Without a global configuration the flag is false, just as in view modes other than Split;
    // the check also keeps getFrom() from a null pointer.
    options.setInToolWindowIfOnDesktop(config && GeneralConfig::getFrom(config).m_viewMode == ViewMode::Split);
    return options;
}

ToolWidgetKey toolWidgetKey(const QString &name, ViewContext *viewContext)
{
    return ToolWidgetKey(name, viewContext->profile()->profileName());
}

void popupToolWidget(const QString &name, ViewContext *viewContext, const std::function<QWidget *()> &factory)
{
    ToolWidget::popup(factory, viewContext->hostForToolWidget(), toolWidgetKey(name, viewContext), toolWidgetOptions());
}

void grantToActiveAdministrators(InteractiveAction *action)
{
    Model *model = action->viewContext()->model();
    // The watcher is built for the current user of the action's own view context, so the context
    // and its model must exist before this call.
    action->setPermissionWatcher(new AdminActionPermissionWatcher(model->myUserId(), model->engine(), action));
}

} // namespace admin_actions_impl
