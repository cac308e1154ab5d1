/*
 * Hands over only a function pointer, so installing builds no wizard.
 */
#include "CallWizardInstaller.h"

#include "CallWizard.h"
#include "impl/CallWizardImpl.h"

void CallWizardInstaller::install()
{
    CallWizard::setPopupFunction(&call_wizard_impl::CallWizardImpl::popup);
}
