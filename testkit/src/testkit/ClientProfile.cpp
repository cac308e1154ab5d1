/*
 * Builds a client's store, engine, network, model and controller, each from the ones before it,
 * and takes them down again. Login and synchronisation are awaited by polling the network's and
 * the controller's state. A listener on the controller records that a cycle has run, which tells a
 * finished first cycle from one that has not begun.
 */
#include "testkit/ClientProfile.h"

#include "Controller.h"
#include "Engine.h"
#include "Model.h"
#include "Network.h"
#include "StorageCache.h"
#include "StorageImpl.h"

#include "testkit/EventLoopWait.h"
#include "testkit/ServerFixture.h"

namespace testkit {

ClientProfile::ClientProfile(ServerFixture &server, const QString &userName)
    : ClientProfile(HostPort(server.host(), server.port()), userName, server.password())
{
}

ClientProfile::ClientProfile(const HostPort &server, const QString &userName, const QString &password)
    : m_userName(userName)
{
    // The folder must exist before the database path is formed. As a member it outlives the
    // destructor's body, so the services are gone before it is removed.
    m_dir = std::make_unique<QTemporaryDir>();
    auto *storage = new StorageImpl(databaseFilePath(), QByteArray(32, 'k'), nullptr);
    m_engine = Engine::createImpl(StorageCache::createImpl(storage, nullptr), nullptr);
    m_networkNeeds.m_settings = UserLoginSettings(server, userName, password);
    m_network = Network::createImpl(&m_networkNeeds, nullptr);
    m_model = new Model(userName, ModelConfig(60000), m_engine, m_network);
    m_needs.m_model = m_model;
    m_needs.m_network = m_network;
    m_controller = Controller::createInstance(&m_needs);
    QObject::connect(m_controller, &Controller::syncProgressInfoChanged, m_controller, [this] {
        if (m_controller->syncProgressInfo().isInProgress())
            m_isSyncCycleSeen = true;
    });
}

ClientProfile::~ClientProfile()
{
    // Users go before what they use. After forgetServices() the pointers are null and these
    // deletes do nothing.
    delete m_controller;
    delete m_model; // with the engine
    delete m_network;
    processEventsFor(1);
}

void ClientProfile::forgetServices()
{
    m_controller = nullptr;
    m_model = nullptr;
    m_engine = nullptr;
    m_network = nullptr;
    m_needs.m_model = nullptr;
    m_needs.m_network = nullptr;
}

bool ClientProfile::login()
{
    m_network->login();
    return waitUntil([this] { return m_network->isLoggedIn(); }, 20000);
}

bool ClientProfile::logout()
{
    m_network->logout();
    return waitUntil([this] { return m_network->networkState() == NetworkState::Offline; }, 20000);
}

bool ClientProfile::loginAndSync(int timeoutMs)
{
    return login() && waitForSyncEnd(timeoutMs);
}

bool ClientProfile::waitForSyncEnd(int timeoutMs)
{
    // An empty progress map counts as finished, so this returns at once when no cycle has started.
    // Each wait has its own timeoutMs.
    return waitUntil(
               [this] {
                   return m_controller->syncProgressInfo().syncRoutineProgressMap().isEmpty()
                       || !m_controller->syncProgressInfo().isInProgress();
               },
               timeoutMs)
        && waitUntil([this] { return m_controller->syncProgressInfo().syncRoutineProgressMap().isEmpty(); },
                     timeoutMs);
}

bool ClientProfile::loginAndWaitForFirstSync(int timeoutMs)
{
    // The controller drops a cycle's progress when the cycle is over.
    return login()
        && waitUntil(
               [this] {
                   // The flag is never reset, so after the first cycle an empty map alone
                   // satisfies this.
                   return m_isSyncCycleSeen && m_controller->syncProgressInfo().syncRoutineProgressMap().isEmpty();
               },
               timeoutMs);
}

QString ClientProfile::databaseFilePath() const
{
    return m_dir->filePath(QStringLiteral("local.db"));
}

} // namespace testkit
