/*
 * Names a column header after a user, whose display name is looked up when the header is
 * constructed.
 */
#include "impl/GlobalScopeHeaderIndividual.h"

#include "Engine.h"
#include "Model.h"
#include "User.h"
#include "UserEngine.h"
#include "ViewContext.h"
#include "impl/Msg.h"

namespace permissions_dialog_impl {

GlobalScopeHeaderIndividual::GlobalScopeHeaderIndividual(qint64 userId, ViewContext *viewContext, QWidget *parent)
    : PermissionTableColumnHeader(parent), m_userId(userId), m_viewContext(viewContext)
{
    setHeaderName(createHeaderName());
}

QString GlobalScopeHeaderIndividual::createHeaderName() const
{
    const User user = m_viewContext->model()->engine()->userEngine()->findUserByUserId(m_userId);
    // Only the name is escaped, so a user called a<b appears as typed while the bold tags around
    // it still work as markup.
    return Msg::individualInGlobalScope().arg(QStringLiteral("<b>") + user.displayName().toHtmlEscaped()
                                              + QStringLiteral("</b>"));
}

} // namespace permissions_dialog_impl
