#include "impl/Resources.h"

#include <QString>
#include <QtGlobal>

// At global scope: the bundle's registration function is a global one.
static void initResources()
{
    Q_INIT_RESOURCE(user_actions_impl);
}

namespace {

// Registered at start-up like every module's resources; global() registers again on first
// use, which Qt ignores for a registered bundle.
const bool resourcesRegistered = (initResources(), true);

} // namespace

namespace user_actions_impl {

Resources::Resources()
{
    initResources();
    const QString root = QStringLiteral(":/user_actions_impl/");
    enableAdminRoleIcon = SvgIcon::fromFile(root + QStringLiteral("enable-admin-role-icon.svg"));
    disableAdminRoleIcon = SvgIcon::fromFile(root + QStringLiteral("disable-admin-role-icon.svg"));
    editUserPictureIcon = SvgIcon::fromFile(root + QStringLiteral("edit-user-picture-icon.svg"));
    importUsersIcon = SvgIcon::fromFile(root + QStringLiteral("import-users-icon.svg"));
}

const Resources *Resources::global()
{
    static const Resources resources;
    return &resources;
}

} // namespace user_actions_impl
