/*
 * Checks how command-line arguments are turned into server options, without starting a server. The
 * tests go through parse() and look at the outcome first: Run comes with filled options, ShowHelp
 * with the help text and Error with a message. The initial password is taken from an environment
 * variable instead, so its test has to set that variable and remove it again.
 */
#include "ServerCommandLine.h"

#include <gtest/gtest.h>

using ombrix_server::ServerCommandLine;
using Outcome = ombrix_server::ServerCommandLine::Outcome;

namespace {

// Puts a program name in front, as argv has it, so that the tests list only the arguments they are
// about.
ServerCommandLine::Result parse(const QStringList &arguments)
{
    return ServerCommandLine::parse(QStringList{QStringLiteral("ombrix-server")} + arguments);
}

TEST(CommandLineTest, DefaultsListenOnLoopbackWithDemoData)
{
    const auto result = parse({});
    ASSERT_EQ(result.outcome, Outcome::Run);
    // Without options the server accepts connections from the same machine only.
    EXPECT_EQ(result.options.listenAddress, QHostAddress(QHostAddress::LocalHost));
    EXPECT_EQ(result.options.port, 7443);
    EXPECT_TRUE(result.options.demoData);
    EXPECT_EQ(result.options.dataFolder, ServerCommandLine::defaultDataFolder());
    EXPECT_TRUE(result.options.dataFolder.endsWith(QStringLiteral("/Ombrix/server")));
    EXPECT_FALSE(result.options.redirectHostPort.isValid());
    EXPECT_EQ(result.options.maxConnections, 10000);
    EXPECT_EQ(result.options.maxPendingConnections, 2048);
    EXPECT_EQ(result.options.maxPendingConnectionsPerAddress, 1024);
    // Shifting by 20 turns mebibytes into bytes: 512 becomes 536,870,912.
    EXPECT_EQ(result.options.memoryBudgetBytes, qint64(512) << 20);
}

TEST(CommandLineTest, OptionsAreTaken)
{
    const auto result = parse({"--data-dir", "/tmp/x", "--listen", "::1", "--port", "0", "--no-demo-data",
                               "--trust-dir", "/tmp/trust", "--redirect", "chat.example.org:9000",
                               "--max-connections", "2000", "--max-pending", "300", "--max-pending-per-address", "5",
                               "--memory-budget", "64"});
    ASSERT_EQ(result.outcome, Outcome::Run) << result.text.toStdString();
    EXPECT_EQ(result.options.dataFolder, QStringLiteral("/tmp/x"));
    EXPECT_EQ(result.options.listenAddress, QHostAddress(QHostAddress::LocalHostIPv6));
    // Zero is accepted here, as it lets the system choose a free port. For --redirect it is an
    // error, because a client cannot connect to port 0.
    EXPECT_EQ(result.options.port, 0);
    EXPECT_FALSE(result.options.demoData);
    EXPECT_EQ(result.options.trustFolder, QStringLiteral("/tmp/trust"));
    EXPECT_EQ(result.options.redirectHostPort, HostPort(QStringLiteral("chat.example.org"), 9000));
    EXPECT_EQ(result.options.maxConnections, 2000);
    EXPECT_EQ(result.options.maxPendingConnections, 300);
    EXPECT_EQ(result.options.maxPendingConnectionsPerAddress, 5);
    // The option counts in mebibytes and the field in bytes, so 64 becomes 67,108,864.
    EXPECT_EQ(result.options.memoryBudgetBytes, qint64(64) << 20);
}

TEST(CommandLineTest, HelpListsEveryOption)
{
    const auto result = parse({"--help"});
    ASSERT_EQ(result.outcome, Outcome::ShowHelp);
    for (const char *option : {"--data-dir", "--listen", "--port", "--no-demo-data", "--trust-dir", "--redirect",
                               "--max-connections", "--max-pending", "--max-pending-per-address", "--memory-budget",
                               "--self-registration"})
        EXPECT_TRUE(result.text.contains(QLatin1String(option))) << option;
}

TEST(CommandLineTest, BadValuesAreErrors)
{
    // Holds values just outside a range (65536, -1, 0), values of the wrong kind, unknown or stray
    // arguments and options without a value. A host name is refused for --listen, which wants an
    // address. "EMAIL" fails where "email" works, so modes are matched with case, and 99999999999
    // does not fit into a 32-bit int.
    const QStringList cases[] = {
        {"--port", "65536"},   {"--port", "-1"},          {"--port", "http"}, {"--listen", "localhost.example"},
        {"--redirect", "x"},   {"--redirect", "host:0"},  {"--data-dir", ""}, {"--bogus"},
        {"stray-argument"},    {"--port"},
        {"--max-connections", "0"}, {"--max-pending", "0"}, {"--max-pending-per-address", "many"},
        {"--memory-budget", "15"},
        {"--max-connections", "99999999999"},
        {"--self-registration", "yes"}, {"--self-registration", "EMAIL"}, {"--self-registration"},
    };
    for (const QStringList &arguments : cases) {
        const auto result = parse(arguments);
        EXPECT_EQ(result.outcome, Outcome::Error) << arguments.join(' ').toStdString();
        EXPECT_FALSE(result.text.isEmpty());
    }
}

TEST(CommandLineTest, SelfRegistrationModes)
{
    // Without the option the stored setting holds.
    EXPECT_FALSE(parse({}).options.selfRegistration.has_value());
    const struct
    {
        const char *mode;
        bool isEnabled;
        bool isEmailVerificationRequired;
    } cases[] = {{"off", false, false}, {"open", true, false}, {"email", true, true}};
    for (const auto &c : cases) {
        const auto result = parse({"--self-registration", c.mode});
        ASSERT_EQ(result.outcome, Outcome::Run) << c.mode;
        // A missing value means that the option was not given. "off" must therefore yield a value
        // with both flags false, so that it can override a stored setting that allows
        // registration.
        ASSERT_TRUE(result.options.selfRegistration.has_value()) << c.mode;
        EXPECT_EQ(*result.options.selfRegistration, UserSelfRegistrationOptions(c.isEnabled, c.isEmailVerificationRequired))
            << c.mode;
    }
}

TEST(CommandLineTest, InitialPasswordComesFromTheEnvironmentOnly)
{
    qputenv(ServerCommandLine::InitialPasswordVariable, "from-env");
    const auto result = parse({});
    // Removed before the first check, so the variable does not linger for later tests in the same
    // process, and the second parse below sees an environment without it.
    qunsetenv(ServerCommandLine::InitialPasswordVariable);
    EXPECT_EQ(result.options.initialPassword, QStringLiteral("from-env"));
    EXPECT_TRUE(parse({}).options.initialPassword.isEmpty());
}

} // namespace
