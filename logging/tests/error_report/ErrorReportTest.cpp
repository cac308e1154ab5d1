/*
 * Checks the plain-text error report from three sides: the line layout of the writer, the masking
 * of secret values in JSON, and the complete text from ErrorReport::text(). The complete-report
 * tests share a fixture that sets up a temporary home, the application's name and version and the
 * global logger, and they cut the report into sections with sectionBody(). Log lines and profiles
 * must be in place before the text is requested. The settings store is optional: a test that needs
 * profiles calls createConfig(), and without it the profiles section must come out empty.
 */
#include "error_report/ErrorReport.h"
#include "error_report/impl/ErrorReportWriter.h"
#include "error_report/impl/SecretMasking.h"

#include "application_config/ApplicationConfig.h"
#include "application_config/Profile.h"
#include "application_logger/ApplicationLogger.h"
#include "config_sections/LoginConfig.h"

#include "testkit/TempHome.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSettings>

#include <gtest/gtest.h>

#include <memory>

using error_report_impl::ErrorReportWriter;
using error_report_impl::isSecretKey;
using error_report_impl::maskSecrets;

namespace {

// The order matters: the order test walks this list and wants each title further on in the report
// than the one before.
const QStringList SectionTitles{"Application Info", "Process Info", "Hardware Info", "OS Info", "Active Profiles",
                                "Logs"};

// The text between a section's header line and the next section, without either.
QString sectionBody(const QString &report, const QString &title)
{
    const QString header = QStringLiteral("-------------------- ") + title + QLatin1Char('\n');
    const qsizetype start = report.indexOf(header);
    // A missing section gives a marker instead of an empty string, so a failed comparison shows
    // that the header itself was not found.
    if (start < 0)
        return QStringLiteral("<missing>");
    const qsizetype bodyStart = start + header.size();
    // The logs come last and may quote earlier reports.
    const qsizetype next = title == QStringLiteral("Logs") ? -1 : report.indexOf(QStringLiteral("\n-------------------- "), bodyStart);
    // The cut keeps the line feed just before the next header, since it still belongs to this
    // section. For a section without entries, next is bodyStart + 1, so the length is 2 and both
    // line feeds come back. A length of -1 makes mid() run to the end of the report.
    return report.mid(bodyStart, next < 0 ? -1 : next + 1 - bodyStart);
}

// A settings store of its own, owned by the application object as the shell owns it.
class ErrorReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_home = std::make_unique<testkit::TempHome>();
        QCoreApplication::setOrganizationName(QStringLiteral("Ombrix"));
        QCoreApplication::setApplicationName(QStringLiteral("Ombrix Client"));
        QCoreApplication::setApplicationVersion(QStringLiteral("4.5.6"));
        // No session bus can be reached at this address, so the report does not depend on the
        // desktop the test runs on. TearDown() does not put the variable back.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/ombrix-test-bus");
        ApplicationLogger::global();
    }
    void TearDown() override
    {
        // The store goes before the home folder, so it never outlives the folder it was created
        // in. In tests that made no store the pointer is null and delete does nothing.
        delete m_config;
        m_home.reset();
    }

    ApplicationConfig *createConfig()
    {
        // Call this at most once per test: a second call would overwrite the pointer, and
        // TearDown() would delete just the newer store.
        m_config = new ApplicationConfig(QCoreApplication::instance());
        m_config->registerProfileConfigSection(LoginConfig());
        return m_config;
    }

private:
    std::unique_ptr<testkit::TempHome> m_home;
    ApplicationConfig *m_config = nullptr;
};

} // namespace

TEST(ErrorReportWriterTest, SectionsAndEntries)
{
    ErrorReportWriter writer;
    writer.append(QStringLiteral("crash text"));
    writer.endSection();
    writer.beginSection(QStringLiteral("Title"));
    writer.append(QStringLiteral("Key"), QStringLiteral("value"));
    // An empty key writes the value alone, without the ": " separator.
    writer.append(QString(), QStringLiteral("bare"));
    writer.endSection();
    // An entry ends with one line feed and endSection() adds another, which makes the empty line
    // after "crash text" and after "bare". beginSection() leaves an empty line below the title.
    EXPECT_EQ(writer.text(), QStringLiteral("crash text\n\n-------------------- Title\n\nKey: value\nbare\n\n"));
}

TEST(SecretMaskingTest, SecretKeysAreMaskedByLengthAtAnyDepth)
{
    // The spellings vary in case, prefix and separator, so the check cannot rest on one naming
    // style.
    for (const char *key : {"m_password", "clientSecret", "TOKEN", "m_sessionId", "userSessionId", "session_id",
                            "apiKey", "APIKey", "private_key", "m_privateKey", "pushNotificationEncryptionKey",
                            "udpCryptKey", "PassWordHint", "x-auth-token", "m_voIpDeviceToken"})
        EXPECT_TRUE(isSecretKey(QLatin1String(key))) << key;
    // Near misses: "monkey" and "hotKey" end in the same letters as a key name, and "sessionCount"
    // shares its first word with a session id, yet they must stay readable.
    for (const char *key : {"m_userName", "className", "host", "pass", "subsystemConfig", "subKey", "keyboardLayout",
                            "hotKey", "sessionCount", "m_sessionName", "idleKeySequence", "monkey"})
        EXPECT_FALSE(isSecretKey(QLatin1String(key))) << key;

    const QJsonObject source = QJsonDocument::fromJson(R"({
        "profileName": "Alice",
        "m_password": "hunter2",
        "nested": {"list": [{"m_token": "abc", "keep": "visible"}, "plain"], "sessionCount": 12345,
                   "subKey": "shown", "m_sessionId": 987},
        "secrets": {"a": "xy", "b": [true, "pqr"], "c": null},
        "m_userName": "alice"
    })").object();
    // The number of stars is the length of the value as text: 987 gives three and true gives four,
    // both turned into strings. Below a secret key such as "secrets" the values are masked
    // whatever their own keys are called, while null stays null.
    const QJsonObject expected = QJsonDocument::fromJson(R"({
        "profileName": "Alice",
        "m_password": "*******",
        "nested": {"list": [{"m_token": "***", "keep": "visible"}, "plain"], "sessionCount": 12345,
                   "subKey": "shown", "m_sessionId": "***"},
        "secrets": {"a": "**", "b": ["****", "***"], "c": null},
        "m_userName": "alice"
    })").object();
    EXPECT_EQ(maskSecrets(source), expected);
}

TEST_F(ErrorReportTest, SectionsInOrderWithTheirEntries)
{
    qInfo("error-report-log-marker");
    const QString report = ErrorReport::text();
    // Starting at -1 lets the first title sit at offset 0, and a title that is not found also
    // gives -1, which fails the strict comparison.
    qsizetype position = -1;
    for (const QString &title : SectionTitles) {
        const qsizetype at = report.indexOf(QStringLiteral("-------------------- ") + title + QStringLiteral("\n\n"));
        ASSERT_GT(at, position) << title.toStdString();
        position = at;
    }
    EXPECT_TRUE(report.startsWith(QStringLiteral("-------------------- Application Info\n\nApplication Name: Ombrix "
                                                 "Client\nApplication Version: 4.5.6\nDistribution Channel: ")));
    EXPECT_TRUE(sectionBody(report, QStringLiteral("Application Info")).endsWith(QStringLiteral("\n\n")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\nProcess Use RAM \\(MB\\): \\d+\nProcess Binary Translated: false\n\n$"))
                    .match(sectionBody(report, QStringLiteral("Process Info")))
                    .hasMatch())
        << sectionBody(report, QStringLiteral("Process Info")).toStdString();
    // Total memory must not be zero, so its first digit is 1 to 9; free memory may be 0.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(
                                       "^\nCPU Name: [^\n]*\nSystem Total RAM \\(MB\\): [1-9]\\d*\nSystem Free RAM \\(MB\\): \\d+\n\n$"))
                    .match(sectionBody(report, QStringLiteral("Hardware Info")))
                    .hasMatch());
    EXPECT_TRUE(sectionBody(report, QStringLiteral("OS Info")).startsWith(QStringLiteral("\nOS Name: ")));
    EXPECT_TRUE(sectionBody(report, QStringLiteral("OS Info")).contains(QStringLiteral("\r\n")));
    // No settings store yet: the section stays empty.
    EXPECT_EQ(sectionBody(report, QStringLiteral("Active Profiles")), QStringLiteral("\n\n"));
    const QString logs = sectionBody(report, QStringLiteral("Logs"));
    EXPECT_TRUE(logs.startsWith(QLatin1Char('\n')));
    // The last log line brings its own CRLF; the entry and the end of the section then add one
    // line feed each.
    EXPECT_TRUE(logs.endsWith(QStringLiteral("\r\n\n\n")));
    EXPECT_TRUE(logs.contains(QStringLiteral(" - error-report-log-marker\r\n")));
}

TEST_F(ErrorReportTest, ActiveProfilesWithoutSecrets)
{
    ApplicationConfig *config = createConfig();
    for (const char *name : {"Alice", "Bob", "Carol"}) {
        Profile *profile = config->getOrCreateProfile(QLatin1String(name));
        ASSERT_NE(profile, nullptr);
        LoginConfig login;
        login.setUserName(QString::fromLatin1(name).toLower());
        // The common prefix lets a single search further down find a leaked password of any of the
        // three profiles.
        login.setPassword(QStringLiteral("pw-of-") + QLatin1String(name));
        login.saveTo(profile);
    }
    // Everything but Alice and Bob is switched off, including profiles the store may hold besides
    // these three, so the count of 2 below is exact.
    for (Profile *profile : config->profiles()) {
        if (profile->profileName() != QStringLiteral("Alice") && profile->profileName() != QStringLiteral("Bob"))
            profile->setActive(false);
    }

    const QString profiles = sectionBody(ErrorReport::text(), QStringLiteral("Active Profiles"));
    EXPECT_EQ(profiles.count(QStringLiteral("----------Profile Name: ")), 2) << profiles.toStdString();
    const qsizetype alice = profiles.indexOf(QStringLiteral("\n----------Profile Name: Alice\n{"));
    const qsizetype bob = profiles.indexOf(QStringLiteral("\n----------Profile Name: Bob\n{"));
    EXPECT_GE(alice, 0);
    EXPECT_GT(bob, alice);
    EXPECT_FALSE(profiles.contains(QStringLiteral("Carol")));
    EXPECT_FALSE(profiles.contains(QStringLiteral("pw-of-")));
    EXPECT_TRUE(profiles.contains(QStringLiteral("\"m_userName\": \"alice\"")));
    // A key that names no secret stays readable.
    EXPECT_TRUE(profiles.contains(QStringLiteral("\"subKey\": \"login\""))) << profiles.toStdString();
    EXPECT_TRUE(profiles.endsWith(QStringLiteral("}\n\n\n")));

    // The text starts at Alice's heading. The first section() drops that heading, so the second
    // one, which cuts at a line feed followed by dashes, stops at Bob's heading and not at Alice's
    // own. What remains is one JSON object.
    const QJsonDocument json = QJsonDocument::fromJson(
        profiles.mid(alice).section(QStringLiteral("----------Profile Name: Alice\n"), 1).section(QStringLiteral("\n----------"), 0, 0).toUtf8());
    EXPECT_EQ(json.object().value(QStringLiteral("profileName")).toString(), QStringLiteral("Alice"));
    EXPECT_TRUE(json.object().value(QStringLiteral("isActive")).toBool());
}
