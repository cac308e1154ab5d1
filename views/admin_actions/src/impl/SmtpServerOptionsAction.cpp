/*
 * A thin action that opens the SMTP options dialog when triggered; loading and saving the options
 * is left to that dialog.
 */
#include "impl/SmtpServerOptionsAction.h"

#include "impl/AdminActionsUtil.h"
#include "impl/Msg.h"
#include "impl/smtp_server_options/SmtpServerOptionsDialog.h"

#include "glyphs/Glyphs.h"

namespace admin_actions_impl {

SmtpServerOptionsAction::SmtpServerOptionsAction(ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::mailServer(), Msg::smtpServerOptions(), viewContext, parent)
{
    setObjectName(QStringLiteral("smtpServerOptionsAction"));
    // Attached once, at construction; onTriggered does not test the role itself.
    grantToActiveAdministrators(this);
}

void SmtpServerOptionsAction::onTriggered()
{
    SmtpServerOptionsDialog::popup(viewContext());
}

} // namespace admin_actions_impl
