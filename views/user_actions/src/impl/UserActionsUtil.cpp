/*
 * Gives the user actions short ways to reach the model's users, format a name and choose how a
 * tool widget opens.
 */
#include "impl/UserActionsUtil.h"

#include "Engine.h"
#include "EngineError.h"
#include "Model.h"
#include "UserEngine.h"
#include "ViewContext.h"
#include "application_config/ApplicationConfig.h"
#include "config_sections/GeneralConfig.h"
#include "widgets/tool_widget/ToolWidgetOptions.h"

#include <QDebug>

namespace user_actions_impl {

qint64 myUserId(ViewContext *viewContext)
{
    return viewContext->model()->myUserId();
}

User findUser(ViewContext *viewContext, qint64 userId)
{
    return viewContext->model()->engine()->userEngine()->findUserByUserId(userId);
}

User findUserOrLog(ViewContext *viewContext, qint64 userId)
{
    const User user = findUser(viewContext, userId);
    // Only logs: the null user is still returned, so callers must check isNull() themselves.
    if (user.isNull())
        qCritical().noquote() << EngineError::msgUserNotFoundByUserId(userId);
    return user;
}

QString boldDisplayName(const User &user)
{
    // The name is escaped before the tags are added, so A&B becomes A&amp;B in bold and markup in
    // a name is not interpreted. The result belongs in rich text only.
    return QStringLiteral("<b>") + user.displayName().toHtmlEscaped() + QStringLiteral("</b>");
}

ToolWidgetOptions toolWidgetOptions()
{
    ToolWidgetOptions options;
    const ApplicationConfig *config = ApplicationConfig::global();
    // The null check comes first, so without a global configuration the option is simply set to
    // false.
    options.setInToolWindowIfOnDesktop(config && GeneralConfig::getFrom(config).m_viewMode == ViewMode::Split);
    return options;
}

} // namespace user_actions_impl
