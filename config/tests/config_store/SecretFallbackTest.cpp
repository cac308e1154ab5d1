// Passwords where no secret store answers: kept scrambled in a settings file that
// only its owner may read.
#include "ConfigTestSupport.h"

#include "application_config/Config.h"
#include "application_config/Profile.h"
#include "config_sections/LoginConfig.h"
#include "config_sections/NetworkProxyConfig.h"
#include "misc/PasswordEncryptor.h"
#include "testkit/LogCapture.h"

#include <QFileInfo>

#include <memory>

using config_test::SettingsFileTest;

namespace {

const QString kLoginPassword = QStringLiteral("Login-Pa55word");
const QString kProxyPassword = QStringLiteral("Proxy-Pa55word");

bool anyLineContains(const testkit::LogCapture &log, const QString &text)
{
    const QStringList messages = log.messages();
    return std::any_of(messages.cbegin(), messages.cend(), [&](const QString &m) { return m.contains(text); });
}

TEST_F(SettingsFileTest, WithoutSecretStorePasswordsStayScrambledInAPrivateFile)
{
    // Lives through both configurations, so the checks for leaked passwords cover saving as well
    // as loading.
    testkit::LogCapture log;
    {
        // Destroyed at the end of the scope, before the file is read, so the bytes checked are
        // what a finished session leaves behind.
        Config config(nullptr);
        Profile *profile = config.profiles().first();
        LoginConfig login;
        login.setUserName("alice");
        login.setPassword(kLoginPassword);
        ASSERT_TRUE(login.saveTo(profile));
        NetworkProxyConfig proxy;
        proxy.setProxyUserPassword(kProxyPassword);
        ASSERT_TRUE(proxy.saveTo(profile));
    }
    const QByteArray file = settingsFileBytes();
    EXPECT_FALSE(file.contains(kLoginPassword.toUtf8()));
    EXPECT_FALSE(file.contains(kProxyPassword.toUtf8()));
    // Relies on encryptPassword() giving the same result for the same input while the seed is
    // unchanged.
    EXPECT_TRUE(file.contains(("m_password=" + PasswordEncryptor::encryptPassword(kLoginPassword)).toUtf8()));
    // Qt reports the rights of the current user apart from those of the owner; the process owns
    // the file, so both pairs are set. The mask keeps the group and other bits in the comparison,
    // and they must be zero.
    EXPECT_EQ(QFileInfo(settingsFileName()).permissions() & 0x7777,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_TRUE(anyLineContains(log, "No secret store is available"));
    EXPECT_FALSE(anyLineContains(log, kLoginPassword));
    EXPECT_FALSE(anyLineContains(log, kProxyPassword));
    EXPECT_FALSE(anyLineContains(log, PasswordEncryptor::encryptPassword(kLoginPassword)));

    Config reopened(nullptr);
    const Profile *profile = reopened.profiles().first();
    EXPECT_EQ(LoginConfig::getFrom(profile).password(), kLoginPassword);
    EXPECT_EQ(NetworkProxyConfig::getFrom(profile).proxyUserPassword(), kProxyPassword);
    EXPECT_FALSE(anyLineContains(log, kLoginPassword));
}

TEST_F(SettingsFileTest, ScramblingSeedComesFromTheSettings)
{
    {
        QSettings settings;
        settings.setValue("security/passwordScramblingSeed", "12345");
    }
    {
        // Constructing a configuration is what passes the stored seed on to PasswordEncryptor.
        Config config(nullptr);
        EXPECT_EQ(PasswordEncryptor::initialSeed(), 12345);
    }
    {
        QSettings settings;
        settings.setValue("security/passwordScramblingSeed", "not a number");
    }
    testkit::LogCapture log;
    Config config(nullptr);
    // The seed is shared by the whole process and was 12345 a moment ago, so an unreadable value
    // has to put the built-in one back and not just leave the last one standing.
    EXPECT_EQ(PasswordEncryptor::initialSeed(), PasswordEncryptor::DefaultInitialSeed);
    EXPECT_TRUE(log.messages(QtCriticalMsg).contains("Invalid passwordScramblingSeed; the built-in seed is used"));
}

} // namespace
