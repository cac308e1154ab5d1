#pragma once

#include "impl/WizardPage.h"

class MButton;
class QLabel;

namespace user_creation_wizard_impl {

// The shape of the wizard's error pages: the page's message, ": " and the server's text,
// and "OK", which ends the wizard.
class ErrorPage : public WizardPage
{
    Q_OBJECT

public:
    QString title() const override { return m_title; }
    QLabel *label() const { return m_label; }
    MButton *okButton() const { return m_okButton; }

protected:
    ErrorPage(const QString &title, const QString &message, const QString &errorText, UserCreationWizardImpl *wizard);

private:
    QString m_title;
    QLabel *m_label;
    MButton *m_okButton;
};

} // namespace user_creation_wizard_impl
