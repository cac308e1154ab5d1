/*
 * Fills the login page from the profile's LoginConfig and turns the fields back into a LoginConfig
 * for two uses: to decide whether the login button is enabled, and to save at a login. A text
 * change in one of the four fields repeats the check, and Return in a field clicks the button. A
 * login saves first, then logs the network out, and starts the network's login one event loop turn
 * later. Login settings changed elsewhere overwrite what the fields show.
 */
#include "impl/UserLoginForm.h"

#include "AppContext.h"
#include "LoginHelp.h"
#include "Network.h"
#include "OmbrixLoginAdvancedOptionsWidget.h"
#include "OmbrixServerHostField.h"
#include "OmbrixServerPortField.h"
#include "OmbrixUserNameField.h"
#include "PasswordField.h"
#include "application_config/Profile.h"
#include "config_sections/LoginConfig.h"
#include "dpi/DpiInfo.h"
#include "impl/Msg.h"
#include "impl/UserSelfRegistrationLabel.h"
#include "internationalization/TrCommon.h"
#include "typography/FontUtil.h"
#include "widgets/button/MButton.h"
#include "widgets/label/MLabel.h"

#include <QTimer>
#include <QVBoxLayout>

namespace user_login_dialog_impl {

UserLoginForm::UserLoginForm(Profile *profile, Network *network, AppContext *appContext, QWidget *parent)
    : QWidget(parent)
    , m_profile(profile)
    , m_network(network)
    , m_appContext(appContext)
    , m_titleLabel(new MLabel(Msg::welcome(), this))
    , m_hostField(new OmbrixServerHostField(this))
    , m_portField(new OmbrixServerPortField(this))
    , m_userNameField(new OmbrixUserNameField(this))
    , m_passwordField(new PasswordField(this))
    , m_advancedOptions(new OmbrixLoginAdvancedOptionsWidget(profile, this))
    , m_loginButton(new MButton(TrCommon::login(), this))
    , m_selfRegistrationLabel(new UserSelfRegistrationLabel(this))
{
    connect(m_selfRegistrationLabel, &MLabel::clicked, this, &UserLoginForm::userSelfRegistrationRequested);
    m_passwordField->setInfoText(LoginHelp::infoText(Msg::password_info()));
    FontUtil::stepFontSize(3, m_titleLabel);
    connectControls();
    loadFromConfig();
    // Filling in an empty stored login may change no field's text, so the button's state is set
    // here and not left to textChanged.
    adjustControls();
    // The field to start from; also the target of focus given to the form (by its dialog
    // or its window), which may come before or after the next turn.
    setFocusProxy(toLoginConfig().isValidForLogin() ? static_cast<QWidget *>(m_loginButton)
                                                    : static_cast<QWidget *>(m_hostField));
    // Checked again on the next turn, as the fields may have changed by then. With the form as the
    // context object, the call is dropped if the form is deleted first.
    QTimer::singleShot(0, this, [this] {
        if (toLoginConfig().isValidForLogin())
            m_loginButton->setFocus();
        else
            m_hostField->setFocus();
    });
    layoutControls();
}

QSize UserLoginForm::sizeHint() const
{
    QSize size = QWidget::sizeHint();
    // A floor, not a fixed width: a wider hint from the layout is kept.
    size.setWidth(qMax(size.width(), DpiInfo(this).dipToLogicalX(240)));
    return size;
}

void UserLoginForm::connectControls()
{
    for (MTextField *field : {static_cast<MTextField *>(m_hostField), static_cast<MTextField *>(m_portField),
                              static_cast<MTextField *>(m_userNameField), static_cast<MTextField *>(m_passwordField)}) {
        // A disabled button ignores the click.
        connect(field, &MTextField::returnPressed, m_loginButton, &MButton::click);
        connect(field, &MTextField::textChanged, this, &UserLoginForm::adjustControls);
    }
    connect(m_loginButton, &MButton::clicked, this, &UserLoginForm::onLoginButtonClicked);
    connect(m_profile, &Profile::profileUpdated, this, &UserLoginForm::onProfileUpdated);
    // The context may be null; the form then works alone and no outside request reaches it.
    if (m_appContext) {
        connect(m_appContext, &AppContext::loginRequested, this, &UserLoginForm::onLoginRequested,
                Qt::QueuedConnection);
        connect(m_appContext, &AppContext::selfRegistrationRequested, this,
                &UserLoginForm::onSelfRegistrationRequested, Qt::QueuedConnection);
    }
}

// Overwrites all four fields, whatever is typed in them. A changed text runs adjustControls, which
// may judge a mix of old and new values until the last field is set.
void UserLoginForm::loadFromConfig()
{
    const LoginConfig &login = LoginConfig::getFrom(m_profile);
    m_hostField->setText(login.ombrixServerHost());
    // 0 stands for no port. It shows as an empty field, and toLoginConfig turns the empty text
    // back into 0.
    m_portField->setText(login.ombrixServerPort() == 0 ? QString() : QString::number(login.ombrixServerPort()));
    m_userNameField->setText(login.userName());
    m_passwordField->setText(login.password());
}

LoginConfig UserLoginForm::toLoginConfig() const
{
    // A copy of the stored section keeps the auto-login flag.
    LoginConfig login = LoginConfig::getFrom(m_profile);
    login.setOmbrixServerHost(m_hostField->text());
    bool ok = false;
    // The conversion fails for empty text, for letters and above 65535, so "", "74a3" and "65536"
    // all become port 0, with which the login button stays disabled.
    const ushort port = m_portField->text().trimmed().toUShort(&ok, 10);
    login.setOmbrixServerPort(ok ? port : 0);
    login.setUserName(m_userNameField->text());
    login.setPassword(m_passwordField->text());
    return login;
}

void UserLoginForm::adjustControls()
{
    m_loginButton->setEnabled(toLoginConfig().isValidForLogin());
}

// Also runs for a request through the AppContext, which does not pass the button's enabled check:
// values that are not valid are saved too, for example port 0 for the text "x".
void UserLoginForm::onLoginButtonClicked()
{
    // Saved before the network is looked at, so the values are kept even when the network is
    // already gone.
    toLoginConfig().saveTo(m_profile);
    if (!m_network)
        return;
    m_network->logout();
    // One turn later, so that the logout has settled; login reads the values just saved.
    QTimer::singleShot(0, m_network, [network = m_network] {
        // The lambda holds the network and not the form, so a form deleted before this turn does
        // not stop the login.
        if (network)
            network->login();
    });
}

void UserLoginForm::onProfileUpdated(const ProfileUpdatedEvent &event)
{
    // The signal covers the whole profile. Comparing the login sections keeps typed values in
    // place when something else was saved, such as the proxy settings.
    if (LoginConfig::getFrom(event.oldConfigSections()) != LoginConfig::getFrom(event.newConfigSections()))
        loadFromConfig();
}

void UserLoginForm::onLoginRequested(const QString &profileName)
{
    // The request names a profile and arrives here for other profiles as well.
    if (profileName == m_profile->profileName())
        onLoginButtonClicked();
}

void UserLoginForm::onSelfRegistrationRequested(const QString &profileName)
{
    if (profileName == m_profile->profileName())
        emit userSelfRegistrationRequested();
}

void UserLoginForm::layoutControls()
{
    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(dpi.dipToLogicalY(10));
    layout->setContentsMargins(dpi.dipToLogical(QMargins(12, 12, 12, 12)));
    layout->addWidget(m_titleLabel, 0, Qt::AlignHCenter);
    // The order of this list is the order on the page, from top to bottom.
    for (QWidget *widget : {static_cast<QWidget *>(m_hostField), static_cast<QWidget *>(m_portField),
                            static_cast<QWidget *>(m_userNameField), static_cast<QWidget *>(m_passwordField),
                            static_cast<QWidget *>(m_advancedOptions)})
        layout->addWidget(widget);
    auto *buttons = new QVBoxLayout();
    buttons->setContentsMargins(0, dpi.dipToLogicalY(10), 0, dpi.dipToLogicalY(6));
    buttons->setSpacing(dpi.dipToLogicalY(8));
    buttons->addWidget(m_loginButton, 0, Qt::AlignHCenter);
    buttons->addWidget(m_selfRegistrationLabel, 0, Qt::AlignHCenter);
    buttons->setAlignment(Qt::AlignHCenter);
    layout->addLayout(buttons);
}

} // namespace user_login_dialog_impl
