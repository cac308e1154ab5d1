/*
 * Makes the wizard both the parent and the shared context of a page.
 */
#include "impl/WizardPage.h"

#include "impl/UserCreationWizardImpl.h"

namespace user_creation_wizard_impl {

WizardPage::WizardPage(UserCreationWizardImpl *wizard)
    : QWidget(wizard)
    , m_wizard(wizard)
{
}

ViewContext *WizardPage::viewContext() const
{
    return m_wizard->viewContext();
}

} // namespace user_creation_wizard_impl
