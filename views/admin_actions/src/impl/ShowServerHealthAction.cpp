/*
 * A thin action that opens the health dialog when triggered and takes its own label from the
 * dialog's title, so the two texts stay the same.
 */
#include "impl/ShowServerHealthAction.h"

#include "impl/AdminActionsUtil.h"
#include "impl/Msg.h"
#include "impl/ServerHealthDialog.h"

#include "glyphs/Glyphs.h"

namespace admin_actions_impl {

ShowServerHealthAction::ShowServerHealthAction(ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::health(), ServerHealthDialog::titleText(), viewContext, parent)
{
    setObjectName(QStringLiteral("showServerHealthAction"));
    // Attached once, at construction; onTriggered does not test the role itself.
    grantToActiveAdministrators(this);
}

void ShowServerHealthAction::onTriggered()
{
    ServerHealthDialog::popup(viewContext());
}

} // namespace admin_actions_impl
