#pragma once

#include "svg_icon/SvgIcon.h"

namespace user_actions_impl {

// The module's artwork under ":/user_actions_impl/", loaded once per process.
class Resources
{
public:
    static const Resources *global();

    SvgIcon enableAdminRoleIcon;
    SvgIcon disableAdminRoleIcon;
    SvgIcon editUserPictureIcon;
    SvgIcon importUsersIcon;

private:
    Resources();
};

} // namespace user_actions_impl
