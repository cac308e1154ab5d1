#pragma once

#include "UserLoginSettings.h"

#include <QString>

class ViewContext;

namespace user_creation_wizard_impl {

class UserCreationWizardImpl;

// The profile's server with the new user's name and password.
UserLoginSettings newUserLoginSettings(const UserCreationWizardImpl *wizard);
// The login information text, and the same with the password masked.
QString loginInfoText(const UserCreationWizardImpl *wizard);
QString maskedLoginInfoText(const UserCreationWizardImpl *wizard);

} // namespace user_creation_wizard_impl
