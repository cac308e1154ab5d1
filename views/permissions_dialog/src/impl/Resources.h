#pragma once

#include "PermissionState.h"
#include "svg_icon/SvgIcon.h"

namespace permissions_dialog_impl {

// The permission state icons under ":/permissions_dialog_impl/", loaded once per process.
class Resources
{
public:
    static const Resources *global();

    // Granted, Denied or Inherited; any other value logs and gives the inherited icon.
    const SvgIcon &permissionIcon(PermissionState state) const;
    // The state over what it inherits: Inherited shows the inherited state inside its frame.
    const SvgIcon &permissionIcon(PermissionState state, PermissionState inheritedState) const;

    SvgIcon deniedIcon;
    SvgIcon grantedIcon;
    SvgIcon inheritedDeniedIcon;
    SvgIcon inheritedGrantedIcon;
    SvgIcon inheritedIcon;

private:
    Resources();
};

} // namespace permissions_dialog_impl
