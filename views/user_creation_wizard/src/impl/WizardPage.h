#pragma once

#include <QWidget>

class ViewContext;

namespace user_creation_wizard_impl {

class UserCreationWizardImpl;

// A page of the wizard, created with the wizard as its parent.
class WizardPage : public QWidget
{
    Q_OBJECT

public:
    explicit WizardPage(UserCreationWizardImpl *wizard);

    virtual QString title() const = 0;

protected:
    UserCreationWizardImpl *wizard() const { return m_wizard; }
    ViewContext *viewContext() const;

private:
    UserCreationWizardImpl *m_wizard;
};

} // namespace user_creation_wizard_impl
