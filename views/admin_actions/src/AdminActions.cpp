/*
 * Finds or creates the action set of a view context, using the context's direct children as the
 * registry.
 */
#include "AdminActions.h"

#include "impl/AdminActionsImpl.h"

#include "ViewContext.h"
#include "prime/StringUtil.h"

AdminActions::AdminActions(QObject *parent) : QObject(parent) {}

AdminActions *AdminActions::instance(ViewContext *viewContext)
{
    static const QString objectName = StringUtil::shortClassNameFromFullMethodName(
        QStringLiteral("static AdminActions* AdminActions::instance(ViewContext*)"));
    if (auto *found = viewContext->findChild<AdminActions *>(objectName, Qt::FindDirectChildrenOnly))
        return found;
    auto *actions = new admin_actions_impl::AdminActionsImpl(viewContext);
    // The name is what the next call searches for; without it each call would create another set.
    actions->setObjectName(objectName);
    return actions;
}
