/*
 * Holds what a login needs and converts it to and from Opts. Host, port, user name and the
 * auto-login flag go through the field table, while the password is handled beside it: encrypted
 * on writing, decrypted on reading, and also reachable in clear through the secret methods under
 * its key. Validation and account comparison work on the members in memory.
 */
#include "config_sections/LoginConfig.h"

#include "application_config/ConfigSectionFields.h"
#include "misc/PasswordEncryptor.h"
#include "input_validators/HostNameInputValidator.h"
#include "input_validators/PasswordInputValidator.h"
#include "input_validators/PortNumberInputValidator.h"
#include "input_validators/UserNameInputValidator.h"

namespace {

const QString kPasswordKey = QStringLiteral("m_password");

} // namespace

const QString LoginConfig::ClassName = QStringLiteral("LoginConfig");

const auto &LoginConfig::fields()
{
    using namespace config_section_fields;
    // The password has no entry here, so toOpts, fromOpts and operator== each add it by hand; a
    // change to one of them usually concerns all three.
    static const auto table = std::make_tuple(
        field("m_chatServerHost", &LoginConfig::m_chatServerHost, QString()),
        field("m_chatServerPort", &LoginConfig::m_chatServerPort, 0),
        field<TrimmedString>("m_userName", &LoginConfig::m_userName, QString()),
        field("m_isAutoLoginEnabled", &LoginConfig::m_isAutoLoginEnabled, true));
    return table;
}

LoginConfig::LoginConfig()
    : TypedConfigSection(QStringLiteral("login"))
{
    fromOpts(Opts());
}

Opts LoginConfig::toOpts() const
{
    Opts opts = config_section_fields::toOpts(*this, fields());
    opts.putString(kPasswordKey, PasswordEncryptor::encryptPassword(m_password));
    return opts;
}

void LoginConfig::fromOpts(const Opts &opts)
{
    config_section_fields::fromOpts(*this, opts, fields());
    // The inner trim removes blanks around the stored text before decryption; the outer one trims
    // the clear password, as setPassword and setSecretValue do.
    m_password = PasswordEncryptor::decryptPassword(opts.getString(kPasswordKey, QString()).trimmed()).trimmed();
}

QStringList LoginConfig::secretKeys() const
{
    return {kPasswordKey};
}

QString LoginConfig::secretValue(const QString &key) const
{
    // An unknown key gives a null string here and is ignored by setSecretValue.
    return key == kPasswordKey ? m_password : QString();
}

void LoginConfig::setSecretValue(const QString &key, const QString &value)
{
    if (key == kPasswordKey)
        m_password = value.trimmed();
}

bool LoginConfig::operator==(const LoginConfig &other) const
{
    return config_section_fields::equal(*this, other, fields()) && m_password == other.m_password;
}

bool LoginConfig::isValidForLogin() const
{
    // All four checks must pass, and the first failure ends the chain. The port is turned into
    // text because its validator takes a string.
    return HostNameInputValidator(nullptr).validate(m_chatServerHost).isValid()
        && PortNumberInputValidator(nullptr).validate(QString::number(m_chatServerPort)).isValid()
        && UserNameInputValidator(nullptr).validate(m_userName).isValid()
        && PasswordInputValidator(PasswordInputValidator::ValidationMode(0), nullptr).validate(m_password).isValid();
}

bool LoginConfig::isSameHostPortUserName(const LoginConfig &other) const
{
    // Password and auto-login flag are left out, so a config with only a new password still counts
    // as the same account.
    return m_chatServerHost == other.m_chatServerHost && m_chatServerPort == other.m_chatServerPort
        && m_userName == other.m_userName;
}
