/*
 * Opens the directory server options dialog when triggered. The dialog's static popup does the
 * work, so the action keeps no pointer to it; the grant in the constructor restricts access.
 */
#include "impl/DirectoryServerOptionsAction.h"

#include "impl/AdminActionsUtil.h"
#include "impl/DirectoryServerOptionsDialog.h"
#include "impl/Msg.h"

#include "glyphs/Glyphs.h"

namespace admin_actions_impl {

DirectoryServerOptionsAction::DirectoryServerOptionsAction(ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::directoryService(), Msg::directoryServer(), viewContext, parent)
{
    setObjectName(QStringLiteral("directoryServerOptionsAction"));
    grantToActiveAdministrators(this);
}

void DirectoryServerOptionsAction::onTriggered()
{
    DirectoryServerOptionsDialog::popup(viewContext());
}

} // namespace admin_actions_impl
