/*
 * Converts the proxy settings to and from Opts, with the password kept out of the field table so
 * that it can be encrypted on writing and decrypted on reading. The secret methods give and take
 * the same password in clear, under the key used in Opts.
 */
#include "config_sections/NetworkProxyConfig.h"

#include "application_config/ConfigSectionFields.h"
#include "misc/PasswordEncryptor.h"

namespace {

const QString kPasswordKey = QStringLiteral("m_proxyUserPassword");

} // namespace

const QString NetworkProxyConfig::ClassName = QStringLiteral("NetworkProxyConfig");

const auto &NetworkProxyConfig::fields()
{
    using namespace config_section_fields;
    static const auto table = std::make_tuple(
        field("m_isProxyEnabled", &NetworkProxyConfig::m_isProxyEnabled, false),
        field("m_proxyServerHost", &NetworkProxyConfig::m_proxyServerHost, QString()),
        field("m_proxyServerPort", &NetworkProxyConfig::m_proxyServerPort, 0),
        field("m_proxyUserName", &NetworkProxyConfig::m_proxyUserName, QString()));
    return table;
}

NetworkProxyConfig::NetworkProxyConfig()
    : TypedConfigSection(QStringLiteral("network-proxy"))
{
    fromOpts(Opts());
}

Opts NetworkProxyConfig::toOpts() const
{
    // The table covers only the other four settings; the password has to be added after it, here
    // as in fromOpts and operator==.
    Opts opts = config_section_fields::toOpts(*this, fields());
    opts.putString(kPasswordKey, PasswordEncryptor::encryptPassword(m_proxyUserPassword));
    return opts;
}

void NetworkProxyConfig::fromOpts(const Opts &opts)
{
    config_section_fields::fromOpts(*this, opts, fields());
    // The password is not trimmed, here or in the setters, so blanks at its ends are kept, unlike
    // those of the login password.
    m_proxyUserPassword = PasswordEncryptor::decryptPassword(opts.getString(kPasswordKey, QString()));
}

QStringList NetworkProxyConfig::secretKeys() const
{
    return {kPasswordKey};
}

QString NetworkProxyConfig::secretValue(const QString &key) const
{
    return key == kPasswordKey ? m_proxyUserPassword : QString();
}

void NetworkProxyConfig::setSecretValue(const QString &key, const QString &value)
{
    // Other keys are ignored without a report, and secretValue answers them with a null string.
    if (key == kPasswordKey)
        m_proxyUserPassword = value;
}

bool NetworkProxyConfig::operator==(const NetworkProxyConfig &other) const
{
    return config_section_fields::equal(*this, other, fields()) && m_proxyUserPassword == other.m_proxyUserPassword;
}
