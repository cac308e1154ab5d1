/*
 * Gives a column header a fixed name and a description, whose plain text is wrapped in an HTML
 * paragraph.
 */
#include "impl/GlobalScopeHeaderCommonToAll.h"

#include "impl/Msg.h"

namespace permissions_dialog_impl {

GlobalScopeHeaderCommonToAll::GlobalScopeHeaderCommonToAll(QWidget *parent) : PermissionTableColumnHeader(parent)
{
    setHeaderName(Msg::commonToAllInGlobalScope());
    setDescription(QStringLiteral("<p>") + Msg::commonToAllInGlobalScopeDescription() + QStringLiteral("</p>"));
}

} // namespace permissions_dialog_impl
