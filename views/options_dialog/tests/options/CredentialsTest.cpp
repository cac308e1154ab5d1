// The login and proxy pages: passwords reach the secret store and never the settings
// file or the log; ports, hosts, user names and passwords as they are stored.
#include "OptionsDialogFixture.h"

#include "PasswordField.h"
#include "OmbrixServerHostField.h"
#include "OmbrixServerPortField.h"
#include "OmbrixUserNameField.h"
#include "config_sections/LoginConfig.h"
#include "config_sections/NetworkProxyConfig.h"
#include "impl/LoginOptionsPage.h"
#include "impl/NetworkProxyOptionsPage.h"
#include "misc/PasswordEncryptor.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/info_button/InfoButton.h"
#include "widgets/text_field/MTextField.h"
#include "testkit/LogCapture.h"

namespace {

using namespace options_dialog_impl;
using namespace options_dialog_test;

// Adds to the shared dialog fixture a check on the raw bytes of the settings file, which sees a
// leak under any key.
class CredentialsTest : public OptionsDialogFixture
{
protected:
    // Neither the clear nor the scrambled form of the secret is in the settings file.
    void expectNotInSettingsFile(const QString &secret)
    {
        const QByteArray file = settingsFileBytes();
        EXPECT_FALSE(file.contains(secret.toUtf8()));
        EXPECT_FALSE(file.contains(PasswordEncryptor::encryptPassword(secret).toUtf8()));
    }
};

// Follows both passwords from the fields through Apply to the keychain, then back into a newly
// opened dialog.
TEST_F(CredentialsTest, PasswordsGoToTheSecretStoreOnlyAndNeverToTheLog)
{
    // Created before the dialog opens, so that opening, editing, applying and reopening are all
    // captured.
    testkit::LogCapture log;
    OmbrixOptionsWidget *widget = open(m_work);
    auto *login = page<LoginOptionsPage>(widget);
    auto *proxy = page<NetworkProxyOptionsPage>(widget);
    // The outer blanks tell the two pages apart: the login page drops them, while the proxy page
    // keeps its own.
    login->passwordField()->setText(QStringLiteral("  Login-Pa55word "));
    proxy->socks5Box()->setChecked(true);
    proxy->passwordField()->setText(QStringLiteral(" Proxy Pa55 "));
    apply(widget);

    // Reads the keychain by its keys and not through the config sections, which would hide where a
    // password came from.
    const QMap<QString, QString> secrets = m_keychain->secrets();
    EXPECT_EQ(secrets.value(QStringLiteral("profile/work/login/m_password")), QStringLiteral("Login-Pa55word"));
    EXPECT_EQ(secrets.value(QStringLiteral("profile/work/network-proxy/m_proxyUserPassword")),
              QStringLiteral(" Proxy Pa55 "));
    // The same keys in the ordinary settings must give an empty text.
    EXPECT_EQ(stored(QStringLiteral("profile/work/login/m_password")), QString());
    EXPECT_EQ(stored(QStringLiteral("profile/work/network-proxy/m_proxyUserPassword")), QString());
    expectNotInSettingsFile(QStringLiteral("Login-Pa55word"));
    expectNotInSettingsFile(QStringLiteral(" Proxy Pa55 "));
    // "Pa55" occurs in both passwords and is untouched by trimming, so one search covers both in
    // either form.
    EXPECT_FALSE(log.anyContains(QStringLiteral("Pa55")));

    // A new store over the same file and keychain shows both again.
    delete widget;
    // The dialog is deleted first because its pages work on the old profile. m_work must then be
    // looked up again, as the earlier pointer belongs to the store that reopen() replaces.
    reopen();
    m_work = config()->findProfile(QStringLiteral("work"));
    ASSERT_NE(m_work, nullptr);
    widget = open(m_work);
    EXPECT_EQ(page<LoginOptionsPage>(widget)->passwordField()->text(), QStringLiteral("Login-Pa55word"));
    EXPECT_EQ(page<NetworkProxyOptionsPage>(widget)->passwordField()->text(), QStringLiteral(" Proxy Pa55 "));
    // Repeated because reading the passwords back is a second path that could log them.
    EXPECT_FALSE(log.anyContains(QStringLiteral("Pa55")));
}

// Page changes are the moment when automatic saving would act; both credential pages have to stay
// out of it.
TEST_F(CredentialsTest, EditsAreStoredOnlyByApplyEvenInTheNarrowLayout)
{
    OmbrixOptionsWidget *widget = open(m_work);
    // Narrow enough for the layout that applies edits by itself; the turn lets the resize take
    // effect before the assertion checks that the mode is on.
    widget->resize(300, 600);
    waitForTurn();
    ASSERT_TRUE(widget->isAutoApplyEnabledByDefault());
    widget->setCurrentOptionsPage(QStringLiteral("options_dialog_impl::LoginOptionsPage"));
    page<LoginOptionsPage>(widget)->userNameField()->setText(QStringLiteral("carol"));
    // Leaving the login page with an unsaved user name is the step under test.
    widget->setCurrentOptionsPage(QStringLiteral("options_dialog_impl::NetworkProxyOptionsPage"));
    page<NetworkProxyOptionsPage>(widget)->socks5Box()->setChecked(true);
    // Gives a delayed save the chance to happen, so that the checks below would notice it.
    waitForTurn();
    EXPECT_EQ(LoginConfig::getFrom(m_work).userName(), QString());
    EXPECT_FALSE(NetworkProxyConfig::getFrom(m_work).isProxyEnabled());
}

TEST_F(CredentialsTest, PortsAreDecimalNumbersUpTo65535AndEverythingElseIsZero)
{
    // Each row pairs a typed text with the port to be stored. " 7777 " is trimmed to 7777; "65535"
    // is the last value accepted, and "65536" is all digits but too large, so it gives 0. "12ab",
    // "-1" and "0x50" each contain a character that is not a digit, and the empty text has no
    // number at all.
    const struct
    {
        const char *typed;
        quint16 stored;
    } cases[] = {{" 7777 ", 7777}, {"65535", 65535}, {"65536", 0}, {"70000", 0}, {"abc", 0},
                 {"12ab", 0},      {"", 0},          {"-1", 0},    {"0", 0},     {"0x50", 0}};
    OmbrixOptionsWidget *widget = open(m_work);
    auto *login = page<LoginOptionsPage>(widget);
    auto *proxy = page<NetworkProxyOptionsPage>(widget);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Stores 1 first, so that an expected 0 proves a write; without this step a leftover 0
        // would pass as well.
        login->portField()->setText(QStringLiteral("1"));
        proxy->portField()->setText(QStringLiteral("1"));
        apply(widget);
        login->portField()->setText(QString::fromLatin1(c.typed));
        proxy->portField()->setText(QString::fromLatin1(c.typed));
        apply(widget);
        EXPECT_EQ(LoginConfig::getFrom(m_work).ombrixServerPort(), c.stored);
        EXPECT_EQ(NetworkProxyConfig::getFrom(m_work).proxyServerPort(), c.stored);
        // The login port is also checked under its raw key, where it is stored as decimal text.
        EXPECT_EQ(stored(QStringLiteral("profile/work/login/m_chatServerPort")), QString::number(c.stored));
    }
}

// Gives similar padded texts to both pages and compares what each one stores.
TEST_F(CredentialsTest, HostsAreTrimmedAndOnlyTheLoginTrimsUserNamesAndPasswords)
{
    OmbrixOptionsWidget *widget = open(m_work);
    auto *login = page<LoginOptionsPage>(widget);
    // The trailing tab shows that trimming covers other white space than blanks.
    login->hostField()->setText(QStringLiteral("  chat.example.org\t"));
    login->userNameField()->setText(QStringLiteral(" alice "));
    login->passwordField()->setText(QStringLiteral(" secret "));
    login->autoLoginBox()->setChecked(false);
    auto *proxy = page<NetworkProxyOptionsPage>(widget);
    proxy->hostField()->setText(QStringLiteral(" proxy.example.org "));
    proxy->userField()->setText(QStringLiteral(" bob "));
    // An empty password must be stored as empty and come back so.
    proxy->passwordField()->setText(QString());
    apply(widget);

    // This local hides the fixture's stored() method, which is why the call below needs this->.
    const LoginConfig &stored = LoginConfig::getFrom(m_work);
    EXPECT_EQ(stored.ombrixServerHost(), QStringLiteral("chat.example.org"));
    EXPECT_EQ(stored.userName(), QStringLiteral("alice"));
    EXPECT_EQ(stored.password(), QStringLiteral("secret"));
    EXPECT_EQ(this->stored(QStringLiteral("profile/work/login/m_isAutoLoginEnabled")), QStringLiteral("FALSE"));
    const NetworkProxyConfig &proxyStored = NetworkProxyConfig::getFrom(m_work);
    EXPECT_EQ(proxyStored.proxyServerHost(), QStringLiteral("proxy.example.org"));
    EXPECT_EQ(proxyStored.proxyUserName(), QStringLiteral(" bob "));
    EXPECT_EQ(proxyStored.proxyUserPassword(), QString());
    // Disabled fields keep their texts and are saved as they are.
    EXPECT_FALSE(proxy->hostField()->isEnabled());
    EXPECT_FALSE(proxyStored.isProxyEnabled());
}

// Switches the box on and off again, checking the fields directly after each step.
TEST_F(CredentialsTest, TheProxyBoxEnablesItsFourFieldsAtOnce)
{
    OmbrixOptionsWidget *widget = open(m_work);
    auto *proxy = page<NetworkProxyOptionsPage>(widget);
    const QList<QWidget *> fields{proxy->hostField(), proxy->portField(), proxy->userField(), proxy->passwordField()};
    // The profile has no proxy enabled yet, so the page opens with its fields disabled.
    for (QWidget *field : fields)
        EXPECT_FALSE(field->isEnabled());
    // No turn is awaited before the check: the fields have to follow the box within the same call.
    proxy->socks5Box()->setChecked(true);
    for (QWidget *field : fields)
        EXPECT_TRUE(field->isEnabled());
    proxy->hostField()->setText(QStringLiteral("kept.example.org"));
    proxy->socks5Box()->setChecked(false);
    for (QWidget *field : fields)
        EXPECT_FALSE(field->isEnabled());
    // Disabling must not clear a field, or unchecking the box by mistake would cost the user the
    // address.
    EXPECT_EQ(proxy->hostField()->text(), QStringLiteral("kept.example.org"));
    EXPECT_FALSE(proxy->helpButton()->text().isEmpty());
}

} // namespace
