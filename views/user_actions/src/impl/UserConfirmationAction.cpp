#include "impl/UserConfirmationAction.h"

#include "impl/UserActionsUtil.h"

#include "EntityAccents.h"
#include "EntityType.h"
#include "InteractiveConfirmationBox.h"
#include "ViewContext.h"
#include "core/Request.h"

#include <QLabel>

namespace user_actions_impl {

UserConfirmationAction::UserConfirmationAction(qint64 userId, const SvgIcon &icon, const QString &text,
                                               ViewContext *viewContext, QObject *parent)
    : InteractiveAction(icon, text, viewContext, parent)
    , m_userId(userId)
{
}

void UserConfirmationAction::onTriggered()
{
    const User user = findUser(viewContext(), m_userId);
    auto *box = new InteractiveConfirmationBox(confirmationTitle(), confirmationText(user), permissionWatcher(),
                                               viewContext());
    const int options = boxOptions();
    if (options & RichText)
        box->body()->textLabel()->setTextFormat(Qt::RichText);
    if (options & Destructive)
        box->setDestructive(true);
    if (options & PreConfirmation)
        box->setPreConfirmationEnabled(true);
    box->setRequest(*createRequest());
    viewContext()->popup(box);
    if (options & AccentUser)
        EntityAccents::instance(viewContext())->registerEntityAccenter(EntityType::User, m_userId, box);
}

} // namespace user_actions_impl
