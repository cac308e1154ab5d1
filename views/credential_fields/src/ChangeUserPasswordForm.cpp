/*
 * Gathers the two passwords and reports a submission through done(), from a click or from Return
 * in the new password field. Text changes in either field lead to adjustControls(), which alone
 * sets the button's enabled state. The form changes no password itself.
 */
#include "ChangeUserPasswordForm.h"

#include "PasswordField.h"
#include "impl/Msg.h"
#include "widgets/button/MButton.h"
#include "widgets/layout/FormLayout.h"

using credential_fields_impl::Msg;

ChangeUserPasswordForm::ChangeUserPasswordForm(QWidget *parent)
    : QWidget(parent)
    , m_currentPasswordField(new PasswordField(PasswordInputValidator::ExistingPassword, this))
    , m_newPasswordField(new PasswordField(PasswordInputValidator::NewPassword, this))
    , m_submitButton(new MButton(Msg::submit(), this))
{
    m_currentPasswordField->setLabelText(Msg::current_password());
    m_newPasswordField->setLabelText(Msg::new_password());
    m_newPasswordField->setFocusLater();

    connect(m_currentPasswordField, &MTextField::textChanged, this, &ChangeUserPasswordForm::adjustControls);
    connect(m_newPasswordField, &MTextField::textChanged, this, &ChangeUserPasswordForm::adjustControls);
    // Return does not go through the button, so its state is asked here; without the check,
    // unacceptable input could be submitted.
    connect(m_newPasswordField, &MTextField::returnPressed, this, [this] {
        if (m_submitButton->isEnabled())
            emit done();
    });
    connect(m_submitButton, &MButton::clicked, this, &ChangeUserPasswordForm::done);

    auto *layout = new FormLayout(this);
    layout->addWidget(m_currentPasswordField);
    layout->addWidget(m_newPasswordField);
    layout->addButtonBar(m_submitButton);
    layout->addStretch(1);

    // No text has changed yet, so the button needs its first state from here.
    adjustControls();
}

QString ChangeUserPasswordForm::currentPassword() const
{
    return m_currentPasswordField->text();
}

QString ChangeUserPasswordForm::newPassword() const
{
    return m_newPasswordField->text();
}

void ChangeUserPasswordForm::setCurrentPassword(const QString &password)
{
    // A changed text reaches adjustControls() through textChanged, so no call is needed here.
    m_currentPasswordField->setText(password);
}

void ChangeUserPasswordForm::setCurrentPasswordRequired(bool isRequired)
{
    m_currentPasswordField->setVisible(isRequired);
    // Showing or hiding a field emits no textChanged, yet it changes which fields count.
    adjustControls();
}

void ChangeUserPasswordForm::adjustControls()
{
    // Hidden by the caller, not merely off screen: a form not shown yet still needs it.
    const bool isCurrentPasswordAcceptable =
        m_currentPasswordField->isHidden() || m_currentPasswordField->isTextValid();
    // With the current password hidden, a valid new password is enough; with it showing, both must
    // be valid.
    m_submitButton->setEnabled(m_newPasswordField->isTextValid() && isCurrentPasswordAcceptable);
}
