/*
 * Offers the identifier reset as an action for active administrators. Triggering it only opens the
 * dialog; the request is sent from there, after a click on the reset button.
 */
#include "impl/ResetServerIdAction.h"

#include "impl/AdminActionsUtil.h"
#include "impl/Msg.h"
#include "impl/ResetServerIdDialog.h"

#include "glyphs/Glyphs.h"

namespace admin_actions_impl {

// Takes its text from the dialog, so the action and the window title stay the same.
ResetServerIdAction::ResetServerIdAction(ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::resetHash(), ResetServerIdDialog::titleText(), viewContext, parent)
{
    setObjectName(QStringLiteral("resetServerIdAction"));
    grantToActiveAdministrators(this);
}

void ResetServerIdAction::onTriggered()
{
    ResetServerIdDialog::popup(viewContext());
}

} // namespace admin_actions_impl
