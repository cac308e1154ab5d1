#include "impl/Resources.h"

#include <QString>
#include <QtGlobal>

// At global scope: the bundle's registration function is a global one.
static void initResources()
{
    Q_INIT_RESOURCE(private_chat_actions_impl);
}

namespace {

// Registered at start-up like every module's resources; global() registers again on first
// use, which Qt ignores for a registered bundle.
const bool resourcesRegistered = (initResources(), true);

} // namespace

namespace private_chat_actions_impl {

Resources::Resources()
{
    initResources();
    findPeopleIcon = SvgIcon::fromFile(QStringLiteral(":/private_chat_actions_impl/find-people-icon.svg"));
    privateChatIcon = SvgIcon::fromFile(QStringLiteral(":/private_chat_actions_impl/private-chat-icon.svg"));
}

const Resources *Resources::global()
{
    static const Resources resources;
    return &resources;
}

} // namespace private_chat_actions_impl
