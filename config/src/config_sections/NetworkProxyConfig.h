#pragma once

#include "application_config/TypedConfigSection.h"

// An optional proxy of the connection, with its credentials; per profile. The
// password is clear in memory; the profile keeps it in the desktop's secret store,
// and the tree holds it only in scrambled form.
class NetworkProxyConfig : public TypedConfigSection<NetworkProxyConfig>
{
public:
    static const QString ClassName;

    NetworkProxyConfig();

    Opts toOpts() const override;
    void fromOpts(const Opts &opts) override;
    QStringList secretKeys() const override;
    QString secretValue(const QString &key) const override;
    void setSecretValue(const QString &key, const QString &value) override;

    bool operator==(const NetworkProxyConfig &other) const;
    bool operator!=(const NetworkProxyConfig &other) const { return !(*this == other); }

    bool isProxyEnabled() const { return m_isProxyEnabled; }
    void setProxyEnabled(bool value) { m_isProxyEnabled = value; }
    const QString &proxyServerHost() const { return m_proxyServerHost; }
    void setProxyServerHost(const QString &value) { m_proxyServerHost = value; }
    quint16 proxyServerPort() const { return m_proxyServerPort; }
    void setProxyServerPort(quint16 value) { m_proxyServerPort = value; }
    const QString &proxyUserName() const { return m_proxyUserName; }
    void setProxyUserName(const QString &value) { m_proxyUserName = value; }
    const QString &proxyUserPassword() const { return m_proxyUserPassword; }
    void setProxyUserPassword(const QString &value) { m_proxyUserPassword = value; }

private:
    static const auto &fields();

    bool m_isProxyEnabled;
    QString m_proxyServerHost;
    quint16 m_proxyServerPort;
    QString m_proxyUserName;
    QString m_proxyUserPassword;
};
