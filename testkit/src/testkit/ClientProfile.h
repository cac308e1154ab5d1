#pragma once

#include "ControllerNeeds.h"
#include "NetworkNeeds.h"
#include "misc/HostPort.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class Controller;
class Engine;
class Model;
class Network;

namespace testkit {

class ServerFixture;

// Logs in as one user of the test server.
class TestNetworkNeeds : public NetworkNeeds
{
public:
    UserLoginSettings userLoginSettings() const override { return m_settingsSource ? m_settingsSource() : m_settings; }
    ProxySettings proxySettings() const override { return ProxySettings(); }
    QString clientDeviceToken(const QByteArray &) const override { return QString(); }

    UserLoginSettings m_settings;
    // When set, asked at every login instead of m_settings.
    std::function<UserLoginSettings()> m_settingsSource;
};

// The host's side of a controller: the model, the network and the two per-session
// settings.
class TestControllerNeeds : public ControllerNeeds
{
public:
    Model *model() const override { return m_model; }
    Network *network() const override { return m_network; }
    UserSessionDiagnosticSettings userSessionSettings() const override { return m_sessionSettings; }
    UserPushNotificationOptions userPushNotificationOptions() const override { return m_pushOptions; }

    Model *m_model = nullptr;
    Network *m_network = nullptr;
    UserSessionDiagnosticSettings m_sessionSettings;
    UserPushNotificationOptions m_pushOptions;
};

// One client profile as the application composes it, without views: a SQLite store of
// its own in a temporary folder, the engine, the real network, the model and the
// controller. Nothing connects until login(). ViewClientProfile adds the view context.
class ClientProfile
{
public:
    ClientProfile(ServerFixture &server, const QString &userName);
    ClientProfile(const HostPort &server, const QString &userName, const QString &password);
    virtual ~ClientProfile();
    ClientProfile(const ClientProfile &) = delete;
    ClientProfile &operator=(const ClientProfile &) = delete;

    bool login();
    // Logs out and waits until the server closed the connection: nothing it sends from
    // then on reaches the profile.
    bool logout();
    // Logged in and the first synchronisation cycle over.
    bool loginAndSync(int timeoutMs = 60000);
    bool waitForSyncEnd(int timeoutMs = 60000);
    // Logged in and a whole synchronisation cycle seen from its start to its end, so the
    // server's data is stored (loginAndSync may return before the first cycle starts).
    bool loginAndWaitForFirstSync(int timeoutMs = 60000);

    const QString &userName() const { return m_userName; }
    Engine *engine() const { return m_engine; }
    Model *model() const { return m_model; }
    Network *network() const { return m_network; }
    Controller *controller() const { return m_controller; }
    TestControllerNeeds &needs() { return m_needs; }
    QString databaseFilePath() const;

protected:
    // For an owner that took the services over and deleted them.
    void forgetServices();
    TestNetworkNeeds &networkNeeds() { return m_networkNeeds; }

private:
    QString m_userName;
    std::unique_ptr<QTemporaryDir> m_dir;
    Engine *m_engine = nullptr;
    TestNetworkNeeds m_networkNeeds;
    Network *m_network = nullptr;
    Model *m_model = nullptr;
    TestControllerNeeds m_needs;
    Controller *m_controller = nullptr;
    bool m_isSyncCycleSeen = false;
};

} // namespace testkit
