/*
 * A thin action that opens the self-registration dialog when triggered and takes its label from
 * the dialog's title, so the two texts stay the same.
 */
#include "impl/UserSelfRegistrationOptionsAction.h"

#include "impl/AdminActionsUtil.h"
#include "impl/Msg.h"
#include "impl/UserSelfRegistrationOptionsDialog.h"

#include "glyphs/Glyphs.h"

namespace admin_actions_impl {

UserSelfRegistrationOptionsAction::UserSelfRegistrationOptionsAction(ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::userProfile(), UserSelfRegistrationOptionsDialog::titleText(), viewContext, parent)
{
    setObjectName(QStringLiteral("userSelfRegistrationOptionsAction"));
    // Attached once, at construction; onTriggered does not test the role itself.
    grantToActiveAdministrators(this);
}

void UserSelfRegistrationOptionsAction::onTriggered()
{
    UserSelfRegistrationOptionsDialog::popup(viewContext());
}

} // namespace admin_actions_impl
