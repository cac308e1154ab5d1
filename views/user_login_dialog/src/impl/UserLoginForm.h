/*
 * Declares the page on which the user enters server, account and password. For self-registration
 * the form asks its dialog with a signal; a login goes to the network directly, and the network's
 * state change then makes the dialog replace the form. The getters hand out child widgets that
 * belong to the form and go with it.
 */
#pragma once

#include <QPointer>
#include <QWidget>

class AppContext;
class LoginConfig;
class MButton;
class MLabel;
class Network;
class OmbrixLoginAdvancedOptionsWidget;
class OmbrixServerHostField;
class OmbrixServerPortField;
class OmbrixUserNameField;
class PasswordField;
class Profile;
class ProfileUpdatedEvent;

namespace user_login_dialog_impl {

class UserSelfRegistrationLabel;

// The login form: server, account and password from the profile's login settings. A
// login saves the trimmed values and starts the network's login; what is typed without
// logging in is not kept.
class UserLoginForm : public QWidget
{
    Q_OBJECT

public:
    UserLoginForm(Profile *profile, Network *network, AppContext *appContext, QWidget *parent);

    QSize sizeHint() const override;

    MLabel *titleLabel() const { return m_titleLabel; }
    OmbrixServerHostField *hostField() const { return m_hostField; }
    OmbrixServerPortField *portField() const { return m_portField; }
    OmbrixUserNameField *userNameField() const { return m_userNameField; }
    PasswordField *passwordField() const { return m_passwordField; }
    OmbrixLoginAdvancedOptionsWidget *advancedOptions() const { return m_advancedOptions; }
    MButton *loginButton() const { return m_loginButton; }
    UserSelfRegistrationLabel *selfRegistrationLabel() const { return m_selfRegistrationLabel; }

signals:
    // Emitted for a click on the register label and for an AppContext request that names this
    // profile.
    void userSelfRegistrationRequested();

public slots:
    void onProfileUpdated(const ProfileUpdatedEvent &event);
    void onLoginRequested(const QString &profileName);
    void onSelfRegistrationRequested(const QString &profileName);
    void onLoginButtonClicked();

private:
    void connectControls();
    void loadFromConfig();
    // The stored login section with the fields' present values put in; it saves nothing.
    LoginConfig toLoginConfig() const;
    void adjustControls();
    void layoutControls();

    Profile *m_profile;
    // Guarded, as is the context below: either may be destroyed while the form lives and then
    // reads as null. The profile is a plain pointer and must outlive the form.
    QPointer<Network> m_network;
    QPointer<AppContext> m_appContext;
    MLabel *m_titleLabel;
    OmbrixServerHostField *m_hostField;
    OmbrixServerPortField *m_portField;
    OmbrixUserNameField *m_userNameField;
    PasswordField *m_passwordField;
    OmbrixLoginAdvancedOptionsWidget *m_advancedOptions;
    MButton *m_loginButton;
    UserSelfRegistrationLabel *m_selfRegistrationLabel;
};

} // namespace user_login_dialog_impl
