/*
 * Creates the implementation class behind the public one, so callers need not include it.
 */
#include "UserSelfRegistrationWizard.h"

#include "impl/UserSelfRegistrationWizardImpl.h"

UserSelfRegistrationWizard *UserSelfRegistrationWizard::createImpl(Profile *profile, QWidget *parent)
{
    return new user_self_registration_wizard_impl::UserSelfRegistrationWizardImpl(profile, parent);
}
