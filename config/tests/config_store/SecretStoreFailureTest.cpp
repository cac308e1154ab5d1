// The secret store failing for a moment, answering slowly, or missing from the bus,
// with a scripted keychain in place of the desktop's.
#include "ConfigTestSupport.h"

#include "application_config/Config.h"
#include "application_config/Profile.h"
#include "application_config/impl/OptsUtil.h"
#include "application_config/impl/ProfileSecrets.h"
#include "secret_store/SecretStore.h"
#include "config_sections/LoginConfig.h"
#include "config_sections/NetworkProxyConfig.h"
#include "misc/PasswordEncryptor.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/ScriptedKeychain.h"

#include <QFileInfo>
#include <QMap>
#include <QMutex>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

using namespace application_config_core_impl;
using config_test::SettingsFileTest;
using testkit::ScriptedKeychain;

namespace {

const QString kLoginPassword = QStringLiteral("Login-Pa55word");
// The key in the store is the settings path of the field: group, slash, field name.
const QString kLoginKey = QStringLiteral("profile/default/login/m_password");

// Puts a scripted keychain behind SecretStore for each test. The backend and the wait budget
// outlive a single test, so the teardown has to put both back.
class SecretStoreFailureTest : public SettingsFileTest
{
protected:
    void SetUp() override
    {
        SettingsFileTest::SetUp();
        // Has to be in place before a test builds a Config, because loading a profile already asks
        // the store for its passwords.
        SecretStore::setBackend(ScriptedKeychain::backendOf(m_keychain));
    }

    void TearDown() override
    {
        // Holding ends before the release; in the other order an answer arriving in between would
        // be held with nobody left to release it.
        m_keychain->holdAnswers(false);
        m_keychain->releaseHeld();
        ProfileSecrets::setWaitBudgetMs(-1);
        SecretStore::setBackend({});
    }

    // The marker tells a missing key from one stored with an empty value, which is what the tests
    // expect while the password is not in the file.
    static QString fileValue(const QString &group, const QString &key)
    {
        return OptsUtil::readString(group, key, QStringLiteral("<absent>"));
    }

    // GoogleTest builds a new fixture object for each test, so secrets and scripted failures do
    // not carry over.
    std::shared_ptr<ScriptedKeychain> m_keychain = std::make_shared<ScriptedKeychain>();
};

bool anyLineContains(const testkit::LogCapture &log, const QString &text)
{
    const QStringList messages = log.messages();
    return std::any_of(messages.cbegin(), messages.cend(), [&](const QString &m) { return m.contains(text); });
}

TEST_F(SecretStoreFailureTest, ATransientFailureKeepsThePasswordInMemoryOnlyAndIsRetried)
{
    testkit::LogCapture log;
    Config config(nullptr);
    Profile *profile = config.profiles().first();
    // Set only after the configuration has loaded, so the failure hits the write made by the save
    // and not a read.
    m_keychain->failNext(1);
    LoginConfig login;
    login.setUserName("alice");
    login.setPassword(kLoginPassword);
    ASSERT_TRUE(login.saveTo(profile));

    // Not in the store, not in the file (neither clear nor scrambled), but in memory.
    EXPECT_FALSE(m_keychain->secrets().contains(kLoginKey));
    // The key is present but empty: the file does not take over as a second home for the password
    // while the store merely fails.
    EXPECT_EQ(fileValue("profile/default/login", "m_password"), "");
    EXPECT_FALSE(settingsFileBytes().contains(PasswordEncryptor::encryptPassword(kLoginPassword).toUtf8()));
    EXPECT_EQ(LoginConfig::getFrom(profile).password(), kLoginPassword);
    EXPECT_TRUE(SecretStore::isAvailable());
    EXPECT_TRUE(anyLineContains(log, "it is tried again at the next access"));
    EXPECT_FALSE(anyLineContains(log, "No secret store is available"));
    EXPECT_FALSE(anyLineContains(log, kLoginPassword));

    // A reload whose retry fails again still sees the password held in memory.
    m_keychain->failNext(1);
    profile->reload(config.profileConfigSections());
    EXPECT_EQ(LoginConfig::getFrom(profile).password(), kLoginPassword);

    // The next access of the store writes it.
    NetworkProxyConfig proxy;
    proxy.setProxyUserPassword(QStringLiteral("Proxy-Pa55"));
    // Saving a different section is enough to retry the login password that is still pending.
    ASSERT_TRUE(proxy.saveTo(profile));
    EXPECT_EQ(m_keychain->secrets().value(kLoginKey), kLoginPassword);
    EXPECT_EQ(fileValue("profile/default/login", "m_password"), "");
}

TEST_F(SecretStoreFailureTest, OnlyAMissingSecretServiceSwitchesToTheScrambledFallback)
{
    {
        testkit::LogCapture log;
        // Repeated failures are still taken as passing ones as long as the service is on the bus.
        m_keychain->failNext(3);
        Config config(nullptr);
        LoginConfig login;
        login.setPassword(kLoginPassword);
        ASSERT_TRUE(login.saveTo(config.profiles().first()));
        EXPECT_TRUE(SecretStore::isAvailable());
        EXPECT_FALSE(anyLineContains(log, "No secret store is available"));
    }
    testkit::LogCapture log;
    // Failures combined with a service missing from the bus are what trigger the fallback; the
    // large count is there to outlast the accesses of this test.
    m_keychain->setOnBus(false);
    m_keychain->failNext(100);
    Config config(nullptr);
    Profile *profile = config.profiles().first();
    LoginConfig login;
    login.setPassword(QStringLiteral("Other-Pa55"));
    ASSERT_TRUE(login.saveTo(profile));
    EXPECT_FALSE(SecretStore::isAvailable());
    EXPECT_EQ(fileValue("profile/default/login", "m_password"),
              PasswordEncryptor::encryptPassword(QStringLiteral("Other-Pa55")));
    EXPECT_TRUE(anyLineContains(log, "No secret store is available"));
    // The mask picks the group and other bits, and none of them may be set.
    EXPECT_EQ(QFileInfo(settingsFileName()).permissions() & 0x0077, QFileDevice::Permissions());
}

TEST_F(SecretStoreFailureTest, ASlowStoreDoesNotHoldUpLoadingAndItsAnswerUpdatesTheProfile)
{
    {
        Config config(nullptr);
        LoginConfig login;
        login.setPassword(kLoginPassword);
        ASSERT_TRUE(login.saveTo(config.profiles().first()));
    }
    ASSERT_EQ(m_keychain->secrets().value(kLoginKey), kLoginPassword);

    // With a budget of 0 loading does not wait for answers. It is set after the first block, whose
    // save has to reach the store.
    ProfileSecrets::setWaitBudgetMs(0);
    m_keychain->holdAnswers(true);
    Config config(nullptr);
    Profile *profile = config.profiles().first();
    EXPECT_TRUE(LoginConfig::getFrom(profile).password().isEmpty());
    bool updated = false;
    QString passwordBefore = QStringLiteral("<no notice>");
    QObject::connect(profile, &Profile::profileUpdated, [&](const ProfileUpdatedEvent &event) {
        updated = true;
        passwordBefore = LoginConfig::getFrom(event.oldConfigSections()).password();
    });
    // The read must have arrived at the keychain first, or the release below could find nothing to
    // let go.
    ASSERT_TRUE(testkit::waitUntil([&] { return m_keychain->heldCount() > 0; }));
    m_keychain->holdAnswers(false);
    m_keychain->releaseHeld();
    ASSERT_TRUE(testkit::waitUntil([&] { return updated; }));
    EXPECT_EQ(LoginConfig::getFrom(profile).password(), kLoginPassword);
    // The late answer is announced as an ordinary update, from the empty password the profile was
    // loaded with to the stored one.
    EXPECT_EQ(passwordBefore, "");
    EXPECT_TRUE(SecretStore::isAvailable());
}

TEST_F(SecretStoreFailureTest, WhileTheStoreHangsSavingDoesNotWaitAndTheWriteFollowsLater)
{
    testkit::LogCapture log;
    {
        Config config(nullptr);
        LoginConfig login;
        login.setUserName("alice");
        ASSERT_TRUE(login.saveTo(config.profiles().first()));
    }
    ProfileSecrets::setWaitBudgetMs(0);
    m_keychain->holdAnswers(true);
    Config config(nullptr);
    Profile *profile = config.profiles().first();
    // The reads started by loading are still open, so the save below meets a store that is already
    // busy.
    ASSERT_GT(SecretStore::unansweredJobCount(), 0);

    // Answers stay held: a save that waited for the store would not return.
    LoginConfig login = LoginConfig::getFrom(profile);
    login.setPassword(kLoginPassword);
    ASSERT_TRUE(login.saveTo(profile));
    EXPECT_EQ(LoginConfig::getFrom(profile).password(), kLoginPassword);
    // A slow store is not treated as a missing one: the file gets no scrambled copy, and the
    // password waits in memory.
    EXPECT_EQ(fileValue("profile/default/login", "m_password"), "");
    EXPECT_TRUE(SecretStore::isAvailable());
    EXPECT_FALSE(m_keychain->secrets().contains(kLoginKey));

    m_keychain->holdAnswers(false);
    m_keychain->releaseHeld();
    ASSERT_TRUE(testkit::waitUntil([] { return SecretStore::unansweredJobCount() == 0; }));
    // The next access writes the pending password; the reload waits for its reads again.
    ProfileSecrets::setWaitBudgetMs(-1);
    // Reloading must write the pending password before it reads, or the empty answer of the store
    // would replace it.
    profile->reload(config.profileConfigSections());
    EXPECT_EQ(m_keychain->secrets().value(kLoginKey), kLoginPassword);
    EXPECT_EQ(LoginConfig::getFrom(profile).password(), kLoginPassword);
}

TEST_F(SecretStoreFailureTest, AStoreAskingTheUserHoldsUpSavingNoLongerThanTheBudget)
{
    // The store answers at once while the profile loads; then it waits for the user
    // (the desktop asks for the keyring's password) and answers the next write only
    // when released.
    Config config(nullptr);
    Profile *profile = config.profiles().first();
    // No request is open here, unlike in the test before, so nothing warns the save that this
    // store will not answer.
    ASSERT_EQ(SecretStore::unansweredJobCount(), 0);
    ProfileSecrets::setWaitBudgetMs(0);
    m_keychain->holdAnswers(true);

    // Should the save wait for the answer anyway, the user answers after a long while.
    std::mutex mutex;
    std::condition_variable saved;
    bool hasReturned = false;
    // Keeps a blocked save from hanging the test: after five seconds this thread releases the
    // answers, the save returns, and the check on wasAnsweredWhenReturned fails with a message.
    std::thread user([&] {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate is checked before waiting, so a save that returns before this thread gets
        // here is not missed.
        if (!saved.wait_for(lock, std::chrono::seconds(5), [&] { return hasReturned; })) {
            m_keychain->holdAnswers(false);
            m_keychain->releaseHeld();
        }
    });
    LoginConfig login = LoginConfig::getFrom(profile);
    login.setPassword(kLoginPassword);
    const bool isSaved = login.saveTo(profile);
    // Sampled before the other thread is told, right after the save returns, to show whether the
    // write had landed by then.
    const bool wasAnsweredWhenReturned = m_keychain->secrets().contains(kLoginKey);
    {
        std::lock_guard<std::mutex> lock(mutex);
        hasReturned = true;
    }
    saved.notify_all();
    // Must come before the first ASSERT. A failing ASSERT leaves the function, and destroying a
    // thread that is still joinable ends the process.
    user.join();

    ASSERT_TRUE(isSaved);
    EXPECT_FALSE(wasAnsweredWhenReturned) << "the save waited for the user's answer";
    EXPECT_EQ(LoginConfig::getFrom(profile).password(), kLoginPassword);
    EXPECT_EQ(fileValue("profile/default/login", "m_password"), "");
    EXPECT_TRUE(SecretStore::isAvailable());

    // The user answers; the write that did not wait lands, and the next access settles it.
    m_keychain->holdAnswers(false);
    m_keychain->releaseHeld();
    ASSERT_TRUE(testkit::waitUntil([] { return SecretStore::unansweredJobCount() == 0; }));
    EXPECT_EQ(m_keychain->secrets().value(kLoginKey), kLoginPassword);
    ProfileSecrets::setWaitBudgetMs(-1);
    profile->reload(config.profileConfigSections());
    EXPECT_EQ(LoginConfig::getFrom(profile).password(), kLoginPassword);
    EXPECT_EQ(fileValue("profile/default/login", "m_password"), "");
}

TEST_F(SecretStoreFailureTest, ALateAnswerDoesNotOverwriteAPasswordSetMeanwhile)
{
    {
        Config config(nullptr);
        LoginConfig login;
        login.setPassword(QStringLiteral("Old-Pa55"));
        ASSERT_TRUE(login.saveTo(config.profiles().first()));
    }
    ProfileSecrets::setWaitBudgetMs(0);
    m_keychain->holdAnswers(true);
    Config config(nullptr);
    Profile *profile = config.profiles().first();
    // Makes sure that the read of the old password is under way before the new one is set;
    // otherwise there would be no late answer to test.
    ASSERT_TRUE(testkit::waitUntil([&] { return m_keychain->heldCount() > 0; }));
    // Answers already held stay held until releaseHeld(), so the old read is still open during the
    // save.
    m_keychain->holdAnswers(false);

    LoginConfig login = LoginConfig::getFrom(profile);
    login.setPassword(kLoginPassword);
    ASSERT_TRUE(login.saveTo(profile));
    // Now the read answers with "Old-Pa55", after the profile has been given the new password; the
    // newer value has to win.
    m_keychain->releaseHeld();
    ASSERT_TRUE(testkit::waitUntil([] { return SecretStore::unansweredJobCount() == 0; }));
    EXPECT_EQ(LoginConfig::getFrom(profile).password(), kLoginPassword);

    // The next access settles the write that did not wait, and the password stays.
    ProfileSecrets::setWaitBudgetMs(-1);
    profile->reload(config.profileConfigSections());
    EXPECT_EQ(m_keychain->secrets().value(kLoginKey), kLoginPassword);
    EXPECT_EQ(LoginConfig::getFrom(profile).password(), kLoginPassword);
}

TEST_F(SettingsFileTest, TheSettingsFileIsCreatedReadableByItsOwnerOnly)
{
    // Starts without a file, so the rights checked below come from its creation and not from an
    // earlier write.
    QFile::remove(settingsFileName());
    ASSERT_FALSE(QFileInfo::exists(settingsFileName()));
    ASSERT_TRUE(OptsUtil::writeString("p", "k", "v"));
    EXPECT_EQ(QFileInfo(settingsFileName()).permissions() & 0x0077, QFileDevice::Permissions());
    EXPECT_EQ(OptsUtil::readString("p", "k", ""), "v");
    // Rewrites keep it so.
    ASSERT_TRUE(OptsUtil::writeString("p", "k", "w"));
    // Saving may replace the file with a new one, so its rights are checked again after the second
    // write.
    EXPECT_EQ(QFileInfo(settingsFileName()).permissions() & 0x0077, QFileDevice::Permissions());
}

} // namespace
