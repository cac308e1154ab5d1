/*
 * Loads the state icons from the module's resource bundle and picks the one for a given state. The
 * bundle is registered before an icon path is used, and the icons live in a single object that
 * global() creates on its first call. The two lookups differ in whether an inherited state is
 * drawn plainly or together with what it inherits.
 */
#include "impl/Resources.h"

#include <QDebug>
#include <QString>
#include <QtGlobal>

// At global scope: the bundle's registration function is a global one.
static void initResources()
{
    Q_INIT_RESOURCE(permissions_dialog_impl);
}

namespace {

// Registered at start-up like every module's resources; global() registers again on first
// use, which Qt ignores for a registered bundle.
const bool resourcesRegistered = (initResources(), true);

} // namespace

namespace permissions_dialog_impl {

Resources::Resources()
{
    // global() may be called from a static initialiser of another source file, which can run
    // before resourcesRegistered is set, so the bundle is registered here ahead of the first path.
    initResources();
    const QString root = QStringLiteral(":/permissions_dialog_impl/");
    deniedIcon = SvgIcon::fromFile(root + QStringLiteral("permission-denied-icon.svg"));
    grantedIcon = SvgIcon::fromFile(root + QStringLiteral("permission-granted-icon.svg"));
    inheritedDeniedIcon = SvgIcon::fromFile(root + QStringLiteral("permission-inherited-denied-icon.svg"));
    inheritedGrantedIcon = SvgIcon::fromFile(root + QStringLiteral("permission-inherited-granted-icon.svg"));
    inheritedIcon = SvgIcon::fromFile(root + QStringLiteral("permission-inherited-icon.svg"));
}

const Resources *Resources::global()
{
    // C++ runs this initialiser once, even when several threads arrive together. The references
    // that permissionIcon() returns point into this object.
    static const Resources resources;
    return &resources;
}

const SvgIcon &Resources::permissionIcon(PermissionState state) const
{
    switch (state.value()) {
    case PermissionState::Granted:
        return grantedIcon;
    case PermissionState::Denied:
        return deniedIcon;
    case PermissionState::Inherited:
        return inheritedIcon;
    }
    qCritical().noquote() << "Unexpected state:" << state.name();
    return inheritedIcon;
}

// The second state counts only when the first is Inherited: Granted over Denied still gives the
// plain granted icon, while Inherited over Denied gives inheritedDeniedIcon.
const SvgIcon &Resources::permissionIcon(PermissionState state, PermissionState inheritedState) const
{
    switch (state.value()) {
    case PermissionState::Granted:
        return grantedIcon;
    case PermissionState::Denied:
        return deniedIcon;
    case PermissionState::Inherited:
        switch (inheritedState.value()) {
        case PermissionState::Granted:
            return inheritedGrantedIcon;
        case PermissionState::Denied:
            return inheritedDeniedIcon;
        case PermissionState::Inherited:
            return inheritedIcon;
        }
        // An inheritedState outside the three values arrives here and shares the fallback below.
        break;
    }
    qCritical().noquote() << "Unexpected state:" << state.name();
    return inheritedIcon;
}

} // namespace permissions_dialog_impl
