/*
 * Declares the form that turns an SMTP options record into controls and back. It keeps no copy of
 * the record, so the controls hold the state, and the owner decides when to load, save or react to
 * changed.
 */
#pragma once

#include "SmtpServerOptions.h"

#include <QWidget>

class MCheckBox;
class PasswordField;

namespace admin_actions_impl {

class IsUnencryptedSmtpConnectionAllowedCheckBox;
class SenderDisplayNameField;
class SenderEmailAddressField;
class SmtpServerHostField;
class SmtpServerPortField;
class SmtpUserNameField;

// The SMTP options: protocol, connection security, host, port, account and sender.
class SmtpServerOptionsForm : public QWidget
{
    Q_OBJECT

public:
    explicit SmtpServerOptionsForm(QWidget *parent);

    // Overwrites the controls, including unsaved input, and may emit changed on the way.
    void loadFrom(const SmtpServerOptions &options);
    // Assigns a complete new record to options; nothing in it has to be set beforehand.
    void saveTo(SmtpServerOptions &options) const;

    MCheckBox *smtpButton() const { return m_smtpButton; }
    MCheckBox *smtpsButton() const { return m_smtpsButton; }
    IsUnencryptedSmtpConnectionAllowedCheckBox *unencryptedCheckBox() const { return m_unencryptedCheckBox; }
    SmtpServerHostField *hostField() const { return m_hostField; }
    SmtpServerPortField *portField() const { return m_portField; }
    SmtpUserNameField *userNameField() const { return m_userNameField; }
    PasswordField *passwordField() const { return m_passwordField; }
    SenderEmailAddressField *senderEmailField() const { return m_senderEmailField; }
    SenderDisplayNameField *senderNameField() const { return m_senderNameField; }

signals:
    // Tells that some control changed, without saying which or to what; listeners call saveTo for
    // the values.
    void changed();

private:
    void layoutControls();
    void connectControls();

    MCheckBox *m_smtpButton;
    MCheckBox *m_smtpsButton;
    IsUnencryptedSmtpConnectionAllowedCheckBox *m_unencryptedCheckBox;
    SmtpServerHostField *m_hostField;
    SmtpServerPortField *m_portField;
    SmtpUserNameField *m_userNameField;
    PasswordField *m_passwordField;
    SenderEmailAddressField *m_senderEmailField;
    SenderDisplayNameField *m_senderNameField;
};

} // namespace admin_actions_impl
