#pragma once

#include "impl/WizardPage.h"

#include <QList>

class MButton;
class QLabel;

namespace user_creation_wizard_impl {

// The group chats the new user was added to; "OK" ends the wizard.
class AddUserToExistingChatsSuccessPage : public WizardPage
{
    Q_OBJECT

public:
    AddUserToExistingChatsSuccessPage(const QList<qint64> &roomIds, UserCreationWizardImpl *wizard);

    QString title() const override;

    QLabel *label() const { return m_label; }
    MButton *okButton() const { return m_okButton; }

private:
    QLabel *m_label;
    MButton *m_okButton;
};

} // namespace user_creation_wizard_impl
