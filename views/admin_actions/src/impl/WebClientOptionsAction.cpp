/*
 * Sets up an action with the web app glyph and the dialog's own title, and opens the web client
 * options dialog in the action's view context when triggered.
 */
#include "impl/WebClientOptionsAction.h"

#include "impl/AdminActionsUtil.h"
#include "impl/Msg.h"
#include "impl/WebClientOptionsDialog.h"

#include "glyphs/Glyphs.h"

namespace admin_actions_impl {

WebClientOptionsAction::WebClientOptionsAction(ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::webApp(), WebClientOptionsDialog::titleText(), viewContext, parent)
{
    setObjectName(QStringLiteral("webClientOptionsAction"));
    grantToActiveAdministrators(this);
}

void WebClientOptionsAction::onTriggered()
{
    WebClientOptionsDialog::popup(viewContext());
}

} // namespace admin_actions_impl
