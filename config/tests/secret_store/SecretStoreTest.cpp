// Passwords in a real Secret Service (see run-with-keyring.sh).
#include "application_config/Config.h"
#include "application_config/Profile.h"
#include "application_config/impl/OptsUtil.h"
#include "secret_store/SecretStore.h"
#include "config_sections/LoginConfig.h"
#include "config_sections/NetworkProxyConfig.h"
#include "misc/PasswordEncryptor.h"
#include "testkit/LogCapture.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using namespace application_config_core_impl;

namespace application_config_core_impl {

// Readable results in failure messages.
void PrintTo(SecretStore::Result result, std::ostream *out)
{
    // Indexed by the numeric value of the result, so the order and number of names must follow the
    // enumerators of SecretStore::Result.
    static const char *const names[] = {"Ok", "NotFound", "Unavailable", "Failed", "Pending"};
    *out << names[int(result)];
}

} // namespace application_config_core_impl

namespace {

// The two passwords differ, so a mix-up between the login and proxy keys shows, and they are
// distinctive enough that a search of the file or log does not hit them by chance.
const QString kLoginPassword = QStringLiteral("Keyring-Login-Pa55");
const QString kProxyPassword = QStringLiteral("Keyring-Proxy-Pa55");

// Gives each test an emptied settings file and a new log capture. The secret store is not cleared
// between tests, so a test that expects a missing secret has to write and remove it, or use a key
// no other test fills.
class SecretStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The Secret Service is reached over the session bus. A fatal failure in SetUp keeps
        // googletest from running the test body.
        ASSERT_TRUE(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
            << "run through run-with-keyring.sh";
        // These names decide which file a default-constructed QSettings opens, so they must be set
        // before the first one is created.
        QCoreApplication::setOrganizationName(QStringLiteral("Ombrix"));
        QCoreApplication::setApplicationName(QStringLiteral("Ombrix Client"));
        QSettings settings;
        settings.clear();
        settings.sync();
    }

    // Reads the raw bytes instead of going through QSettings, so that a password is found under
    // whatever key it was written.
    static QByteArray settingsFileBytes()
    {
        QFile file(QSettings().fileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The stored value, or what kept it from being read: "not found" is not "unavailable".
    static QString storeValue(const QString &key)
    {
        QString value;
        switch (SecretStore::read(key, &value)) {
        case SecretStore::Result::Ok:
            return value;
        case SecretStore::Result::NotFound:
            return QStringLiteral("<not found>");
        case SecretStore::Result::Unavailable:
            return QStringLiteral("<store unavailable>");
        case SecretStore::Result::Failed:
            return QStringLiteral("<store failed>");
        case SecretStore::Result::Pending:
            return QStringLiteral("<no answer>");
        }
        // Reached only if the result matches no case; with no default label, a compiler can warn
        // about an enumerator missing above.
        return QString();
    }

    // Matches substrings, so a password embedded in a longer message counts too.
    bool logMentions(const QString &text) const
    {
        const QStringList messages = m_log.messages();
        return std::any_of(messages.cbegin(), messages.cend(), [&](const QString &m) { return m.contains(text); });
    }

    testkit::LogCapture m_log;
};

TEST_F(SecretStoreTest, StoreRoundTrip)
{
    EXPECT_EQ(SecretStore::write("test/key", "value"), SecretStore::Result::Ok);
    EXPECT_EQ(storeValue("test/key"), "value");
    EXPECT_EQ(SecretStore::remove("test/key"), SecretStore::Result::Ok);
    // The marker value shows that a read that finds nothing leaves the output argument untouched.
    QString value = "untouched";
    EXPECT_EQ(SecretStore::read("test/key", &value), SecretStore::Result::NotFound);
    EXPECT_EQ(value, "untouched");
    // Removing a secret that is already gone is Ok, not NotFound, so callers can remove without
    // checking first.
    EXPECT_EQ(SecretStore::remove("test/key"), SecretStore::Result::Ok);
    EXPECT_TRUE(SecretStore::isAvailable());
}

TEST_F(SecretStoreTest, PasswordsLiveInTheStoreAndTheFileKeysStayEmpty)
{
    {
        // The Config is destroyed at the end of this scope, so the checks below see what was
        // stored and not what it held in memory.
        Config config(nullptr);
        Profile *profile = config.profiles().first();
        LoginConfig login;
        login.setUserName("alice");
        login.setPassword(kLoginPassword);
        ASSERT_TRUE(login.saveTo(profile));
        NetworkProxyConfig proxy;
        proxy.setProxyUserPassword(kProxyPassword);
        ASSERT_TRUE(proxy.saveTo(profile));
        EXPECT_EQ(LoginConfig::getFrom(profile).password(), kLoginPassword);
    }
    // The fallback "<absent>" differs from the expected value, so a missing key fails here: the
    // key has to stay in the file, without the password.
    EXPECT_EQ(OptsUtil::readString("profile/default/login", "m_password", "<absent>"), "");
    EXPECT_EQ(OptsUtil::readString("profile/default/network-proxy", "m_proxyUserPassword", "<absent>"), "");
    const QByteArray file = settingsFileBytes();
    EXPECT_FALSE(file.contains(kLoginPassword.toUtf8()));
    // The scrambled form must not be in the file either, since that is how a legacy entry keeps
    // the password.
    EXPECT_FALSE(file.contains(PasswordEncryptor::encryptPassword(kLoginPassword).toUtf8()));
    // The secret's key is the full settings path of the field: prefix, profile, section and member
    // name.
    EXPECT_EQ(storeValue("profile/default/login/m_password"), kLoginPassword);
    EXPECT_EQ(storeValue("profile/default/network-proxy/m_proxyUserPassword"), kProxyPassword);

    // A second Config has to fetch the passwords from the store, as the file was just shown not to
    // contain the login password.
    Config reopened(nullptr);
    const Profile *profile = reopened.profiles().first();
    EXPECT_EQ(LoginConfig::getFrom(profile).password(), kLoginPassword);
    EXPECT_EQ(LoginConfig::getFrom(profile).userName(), "alice");
    EXPECT_EQ(NetworkProxyConfig::getFrom(profile).proxyUserPassword(), kProxyPassword);

    EXPECT_FALSE(logMentions(kLoginPassword));
    EXPECT_FALSE(logMentions(kProxyPassword));
    EXPECT_FALSE(logMentions("No secret store is available"));
}

TEST_F(SecretStoreTest, LegacyScrambledPasswordMovesToTheStoreOnce)
{
    {
        // Builds a legacy profile by hand, with the scrambled password in the file; the scope
        // flushes it before the Config opens.
        QSettings settings;
        settings.setValue("profile/old/login/m_userName", "bob");
        settings.setValue("profile/old/login/m_password", PasswordEncryptor::encryptPassword(kLoginPassword));
        settings.setValue("profile/old/isActive", "true");
    }
    {
        // No save is called here: opening the Config and reading the login is enough to move the
        // password out of the file.
        Config config(nullptr);
        EXPECT_EQ(LoginConfig::getFrom(config.findProfile("old")).password(), kLoginPassword);
    }
    EXPECT_EQ(OptsUtil::readString("profile/old/login", "m_password", "<absent>"), "");
    EXPECT_EQ(OptsUtil::readString("profile/old/login", "m_userName", ""), "bob");
    EXPECT_EQ(storeValue("profile/old/login/m_password"), kLoginPassword);
    EXPECT_FALSE(settingsFileBytes().contains(PasswordEncryptor::encryptPassword(kLoginPassword).toUtf8()));

    // The file copy is gone by now, so this read depends on the store alone.
    Config reopened(nullptr);
    EXPECT_EQ(LoginConfig::getFrom(reopened.findProfile("old")).password(), kLoginPassword);
    EXPECT_FALSE(logMentions(kLoginPassword));
}

TEST_F(SecretStoreTest, RenameAndDeleteMoveAndRemoveTheSecrets)
{
    Config config(nullptr);
    Profile *work = config.getOrCreateProfile("work");
    LoginConfig login;
    login.setPassword(kLoginPassword);
    ASSERT_TRUE(login.saveTo(work));
    ASSERT_EQ(storeValue("profile/work/login/m_password"), kLoginPassword);

    // The rename returns the same Profile object, so pointers to it stay valid while its secrets
    // move to the new path.
    ASSERT_EQ(config.renameProfile("work", "home"), work);
    EXPECT_EQ(storeValue("profile/home/login/m_password"), kLoginPassword);
    EXPECT_EQ(storeValue("profile/work/login/m_password"), "<not found>");

    // The profile is called "home"; the different case shows that names are matched without regard
    // to it.
    config.deleteProfile("HOME");
    EXPECT_EQ(storeValue("profile/home/login/m_password"), "<not found>");

    // A profile created later under the old name does not inherit a password.
    Profile *again = config.getOrCreateProfile("home");
    EXPECT_TRUE(LoginConfig::getFrom(again).password().isEmpty());
}

TEST_F(SecretStoreTest, AnEmptyPasswordRemovesTheSecret)
{
    Config config(nullptr);
    Profile *profile = config.profiles().first();
    LoginConfig login;
    // Stores a secret first, so that saving the empty password afterwards has something to remove.
    login.setPassword(kLoginPassword);
    ASSERT_TRUE(login.saveTo(profile));
    login.setPassword(QString());
    ASSERT_TRUE(login.saveTo(profile));
    EXPECT_EQ(storeValue("profile/default/login/m_password"), "<not found>");
    EXPECT_EQ(OptsUtil::readString("profile/default/login", "m_password", "<absent>"), "");
}

} // namespace
