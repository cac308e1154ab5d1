/*
 * Combines the server host and port from the profile's login configuration with the name and
 * password held by the wizard. The result is either a settings object for the link or a text for
 * display; the plain and masked texts share one helper and so differ only in the password.
 */
#include "impl/LoginData.h"

#include "impl/Msg.h"
#include "impl/UserCreationWizardImpl.h"

#include "ViewContext.h"
#include "config_sections/LoginConfig.h"
#include "misc/HostPort.h"

namespace user_creation_wizard_impl {

namespace {

// The fixed length gives no hint of how long the real password is.
const QString MaskedPassword = QStringLiteral("********");

QString infoText(const UserCreationWizardImpl *wizard, const QString &password)
{
    const LoginConfig login = LoginConfig::getFrom(wizard->viewContext()->profile());
    // One arg() call with four strings fills the placeholders in a single pass, so a password such
    // as "a%3" stays as typed.
    return Msg::loginInfoText().arg(login.ombrixServerHost(), QString::number(login.ombrixServerPort()),
                                    wizard->userName(), password);
}

} // namespace

UserLoginSettings newUserLoginSettings(const UserCreationWizardImpl *wizard)
{
    const LoginConfig login = LoginConfig::getFrom(wizard->viewContext()->profile());
    return UserLoginSettings(HostPort(login.ombrixServerHost(), login.ombrixServerPort()), wizard->userName(),
                             wizard->userPassword());
}

QString loginInfoText(const UserCreationWizardImpl *wizard)
{
    return infoText(wizard, wizard->userPassword());
}

QString maskedLoginInfoText(const UserCreationWizardImpl *wizard)
{
    return infoText(wizard, MaskedPassword);
}

} // namespace user_creation_wizard_impl
