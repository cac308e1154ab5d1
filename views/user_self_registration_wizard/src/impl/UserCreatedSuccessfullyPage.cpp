/*
 * Tells the user which account was created on which server and hands that account to the profile.
 * The texts come from the wizard's state while the page is built. The button copies server, name
 * and password from the same state into the stored login, then ends the wizard.
 */
#include "impl/UserCreatedSuccessfullyPage.h"

#include "application_config/Profile.h"
#include "config_sections/LoginConfig.h"
#include "dpi/DpiInfo.h"
#include "impl/Msg.h"
#include "impl/UserSelfRegistrationWizardImpl.h"
#include "widgets/button/MButton.h"

#include <QLabel>
#include <QVBoxLayout>

namespace user_self_registration_wizard_impl {

namespace {

// Escaping comes before the tags are added, so a name such as <i>x</i> appears as typed.
QString bold(const QString &text)
{
    return QStringLiteral("<b>") + text.toHtmlEscaped() + QStringLiteral("</b>");
}

} // namespace

// The message is escaped before arg inserts the bold parts; afterwards it would turn their tags
// into visible text.
UserCreatedSuccessfullyPage::UserCreatedSuccessfullyPage(UserSelfRegistrationWizardImpl *wizard)
    : WizardPage(wizard)
    , m_label(createLabel(Msg::user_created().toHtmlEscaped().arg(bold(wizard->m_userName),
                                                                  bold(wizard->m_serverHostPort.toHostPortString()))))
    , m_loginButton(new MButton(Msg::login_to_the_server(), this))
{
    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogical(QMargins(12, 12, 12, 12)));
    layout->setSpacing(dpi.dipToLogicalY(8));
    layout->addWidget(m_label);
    layout->addSpacing(dpi.dipToLogicalY(16));
    layout->addWidget(m_loginButton, 0, Qt::AlignCenter);
    layout->addStretch(1);
    connect(m_loginButton, &MButton::clicked, this, &UserCreatedSuccessfullyPage::onLoginButtonClicked);
}

void UserCreatedSuccessfullyPage::onLoginButtonClicked()
{
    UserSelfRegistrationWizardImpl *w = wizard();
    // Starting from the stored login keeps settings not written here, such as automatic login.
    LoginConfig login = LoginConfig::getFrom(w->m_profile);
    login.setOmbrixServerHost(w->m_serverHostPort.host());
    login.setOmbrixServerPort(w->m_serverHostPort.port());
    login.setUserName(w->m_userName);
    login.setPassword(w->m_password);
    login.saveTo(w->m_profile);
    w->deleteLater();
}

} // namespace user_self_registration_wizard_impl
