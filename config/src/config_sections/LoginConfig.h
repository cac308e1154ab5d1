#pragma once

#include "application_config/TypedConfigSection.h"

// The server, the account and whether the profile logs in by itself; per profile.
// The password is clear in memory; the profile keeps it in the desktop's secret
// store, and the tree holds it only in scrambled form.
class LoginConfig : public TypedConfigSection<LoginConfig>
{
public:
    static const QString ClassName;

    LoginConfig();

    Opts toOpts() const override;
    void fromOpts(const Opts &opts) override;
    QStringList secretKeys() const override;
    QString secretValue(const QString &key) const override;
    void setSecretValue(const QString &key, const QString &value) override;

    bool operator==(const LoginConfig &other) const;
    bool operator!=(const LoginConfig &other) const { return !(*this == other); }

    const QString &ombrixServerHost() const { return m_chatServerHost; }
    // The setters of host, user name and password trim their argument.
    void setOmbrixServerHost(const QString &host) { m_chatServerHost = host.trimmed(); }
    quint16 ombrixServerPort() const { return m_chatServerPort; }
    void setOmbrixServerPort(quint16 port) { m_chatServerPort = port; }
    const QString &userName() const { return m_userName; }
    void setUserName(const QString &userName) { m_userName = userName.trimmed(); }
    const QString &password() const { return m_password; }
    void setPassword(const QString &password) { m_password = password.trimmed(); }
    bool isAutoLoginEnabled() const { return m_isAutoLoginEnabled; }
    void setAutoLoginEnabled(bool isEnabled) { m_isAutoLoginEnabled = isEnabled; }

    bool isValidForLogin() const;
    bool isSameHostPortUserName(const LoginConfig &other) const;

private:
    static const auto &fields();

    QString m_chatServerHost;
    quint16 m_chatServerPort;
    QString m_userName;
    bool m_isAutoLoginEnabled;
    QString m_password;
};
