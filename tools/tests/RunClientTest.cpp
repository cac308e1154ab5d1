#include "ScriptRun.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <sys/stat.h>

namespace {

using tools_tests::ScriptRun;
using tools_tests::StandInCommands;
using tools_tests::commandLineOf;

// Starting the sanitized server and client and logging in take a while on a loaded machine.
constexpr int StepTimeoutMs = 240000;

// A port free for TCP and UDP below the system's range of ephemeral ports, so that no
// connection of another test takes it between the two runs.
quint16 freePort()
{
    int low = 32768;
    QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    if (range.open(QIODevice::ReadOnly))
        low = QString::fromLatin1(range.readAll()).split(QRegularExpression(QStringLiteral("\\s+"))).value(0).toInt();
    for (int attempt = 0; attempt < 1000 && low > 10001; ++attempt) {
        const quint16 port = quint16(QRandomGenerator::global()->bounded(10000, low));
        QTcpServer tcp;
        QUdpSocket udp;
        if (tcp.listen(QHostAddress::LocalHost, port) && udp.bind(QHostAddress::LocalHost, port))
            return port;
    }
    return 0;
}

// The run command of the README as a new user meets it: a fresh, empty HOME, an
// environment without any of the program's variables, no desktop. The stand-ins for apt
// fail loudly: a machine that ran the test command has every package already.
class RunClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid() && standIns.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("home")));
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("tmp")));
        for (const char *name : {"apt-get", "apt", "sudo"})
            ASSERT_TRUE(standIns.addRecorder(QString::fromLatin1(name), 97));
        port = freePort();
        ASSERT_NE(port, 0);
    }

    void TearDown() override { EXPECT_TRUE(standIns.calls().isEmpty()) << "apt was called: " << standIns.calls().toStdString(); }

    QString home() const { return root.filePath(QStringLiteral("home")); }
    QString serverDataFolder() const { return home() + QStringLiteral("/.local/share/Ombrix/server"); }

    QProcessEnvironment newUsersEnvironment() const
    {
        const QProcessEnvironment own = QProcessEnvironment::systemEnvironment();
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"), standIns.path() + u':' + own.value(QStringLiteral("PATH")));
        environment.insert(QStringLiteral("HOME"), home());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The single-instance guard's files stay apart from those of other tests.
        environment.insert(QStringLiteral("TMPDIR"), root.filePath(QStringLiteral("tmp")));
        environment.insert(QStringLiteral("OMBRIX_PREBUILT_DIR"), QStringLiteral(OMBRIX_BUILD_DIR));
        // OpenSSL keeps its providers until exit, which a sanitized build would report.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        if (own.contains(QStringLiteral("UBSAN_OPTIONS")))
            environment.insert(QStringLiteral("UBSAN_OPTIONS"), own.value(QStringLiteral("UBSAN_OPTIONS")));
        return environment;
    }

    QStringList portArguments() const { return {QStringLiteral("--port"), QString::number(port)}; }

    // Waits for admin's login; the client's process id, or 0 (and a note of why).
    qint64 loggedInClient(ScriptRun &run)
    {
        if (!run.waitForOutput("User \"admin\" logged in on connection", StepTimeoutMs)) {
            ADD_FAILURE() << (run.isRunning() ? "no login in time" : "the script ended with status ")
                          << (run.isRunning() ? std::string() : std::to_string(run.exitCode()));
            return 0;
        }
        return run.childRunning(QStringLiteral(OMBRIX_CLIENT_EXECUTABLE));
    }

    // SIGTERM to the process (the client, or the script, which passes it on to the
    // client) ends the client, then the server, then the script, each cleanly.
    void expectCleanEndOnTermination(ScriptRun &run, qint64 process)
    {
        const qint64 server = run.childRunning(QStringLiteral(OMBRIX_SERVER_EXECUTABLE));
        ASSERT_NE(server, 0);
        const qint64 client = run.childRunning(QStringLiteral(OMBRIX_CLIENT_EXECUTABLE));
        ASSERT_EQ(::kill(pid_t(process), SIGTERM), 0);
        ASSERT_TRUE(run.waitForExit(StepTimeoutMs)) << run.output().toStdString();
        const QByteArray output = run.output();
        EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("Stopping on signal")) << output.toStdString();
        EXPECT_TRUE(output.contains("Server stopped\n"));
        EXPECT_TRUE(output.contains("ombrix-server has stopped.\n"));
        EXPECT_FALSE(output.contains("run-client.sh:")) << "no failure reported";
        EXPECT_FALSE(output.contains("handed its command")) << "the client was the only one";
        // A quiet start, without a desktop's runtime folder and without a font folder.
        EXPECT_FALSE(output.contains("XDG_RUNTIME_DIR")) << output.toStdString();
        EXPECT_FALSE(output.contains("Font directory not found")) << output.toStdString();
        for (const qint64 child : {client, server}) {
            errno = 0;
            EXPECT_EQ(::kill(pid_t(child), 0), -1);
            EXPECT_EQ(errno, ESRCH) << "the script waited for its client and its server";
        }
    }

    QTemporaryDir root;
    StandInCommands standIns;
    quint16 port = 0;
};

TEST_F(RunClientTest, AFirstRunLogsInAsAdminWithANewPasswordAndASecondRunWithTheStoredLogin)
{
    {
        ScriptRun first(QStringLiteral("tools/run-client.sh"), newUsersEnvironment(), portArguments());
        const qint64 client = loggedInClient(first);
        ASSERT_NE(client, 0) << first.output().toStdString();
        EXPECT_TRUE(commandLineOf(client).contains("action=login&host=localhost&port=" + QByteArray::number(port)
                                                   + "&un=admin&pw=*"))
            << commandLineOf(client).toStdString();

        // The password the server made the demo accounts with is the one kept, for the
        // user only.
        const QString passwordPath = serverDataFolder() + QStringLiteral("/run-client-password");
        struct stat info = {};
        ASSERT_EQ(::stat(QFile::encodeName(passwordPath).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0600u);
        QFile passwordFile(passwordPath);
        ASSERT_TRUE(passwordFile.open(QIODevice::ReadOnly));
        const QByteArray stored = passwordFile.readAll();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9]{20}\n$")).match(QString::fromLatin1(stored)).hasMatch())
            << stored.toStdString();
        const QRegularExpression printed(QStringLiteral("Initial password of the demo accounts \\([^)]*\\): (\\S+)\n"));
        const QRegularExpressionMatch match = printed.match(QString::fromLatin1(first.output()));
        ASSERT_TRUE(match.hasMatch()) << first.output().toStdString();
        EXPECT_EQ(match.captured(1).toLatin1() + '\n', stored);
        EXPECT_FALSE(commandLineOf(client).contains(stored.trimmed())) << "the client blanked it";

        expectCleanEndOnTermination(first, client);
        EXPECT_FALSE(QFile::exists(serverDataFolder() + QStringLiteral("/run-client-login-pending")))
            << "admin logged in with the stored password";
    }
    {
        ScriptRun second(QStringLiteral("tools/run-client.sh"), newUsersEnvironment(), portArguments());
        const qint64 client = loggedInClient(second);
        ASSERT_NE(client, 0) << second.output().toStdString();
        EXPECT_FALSE(commandLineOf(client).contains("action=login")) << "the client's own stored login";
        EXPECT_FALSE(second.output().contains("Initial password")) << "the same organisation";
        expectCleanEndOnTermination(second, client);
    }
}

TEST_F(RunClientTest, ATerminatedRunEndsItsClientAndThenItsServer)
{
    ScriptRun run(QStringLiteral("tools/run-client.sh"), newUsersEnvironment(), portArguments());
    ASSERT_NE(loggedInClient(run), 0) << run.output().toStdString();
    expectCleanEndOnTermination(run, run.processId());
}

// The first run's client is open: a second run of the same user starts no second server
// on the same data (even on a port of its own) and stops nothing of the first.
TEST_F(RunClientTest, ASecondRunWhileTheFirstRunsStartsNothingAndLeavesTheFirstAlone)
{
    ScriptRun first(QStringLiteral("tools/run-client.sh"), newUsersEnvironment(), portArguments());
    const qint64 client = loggedInClient(first);
    ASSERT_NE(client, 0) << first.output().toStdString();
    const qint64 server = first.childRunning(QStringLiteral(OMBRIX_SERVER_EXECUTABLE));

    const quint16 otherPort = freePort();
    ASSERT_NE(otherPort, 0);
    ScriptRun second(QStringLiteral("tools/run-client.sh"), newUsersEnvironment(),
                     {QStringLiteral("--port"), QString::number(otherPort)});
    ASSERT_TRUE(second.waitForExit(StepTimeoutMs));
    const QByteArray output = second.output();
    EXPECT_EQ(second.exitCode(), 1) << output.toStdString();
    EXPECT_TRUE(output.contains("tools/run-client.sh: an earlier tools/run-client.sh still runs with the server data"))
        << output.toStdString();
    EXPECT_FALSE(output.contains("Listening on"));

    EXPECT_EQ(first.childRunning(QStringLiteral(OMBRIX_SERVER_EXECUTABLE)), server);
    EXPECT_EQ(first.childRunning(QStringLiteral(OMBRIX_CLIENT_EXECUTABLE)), client);
    expectCleanEndOnTermination(first, client);
}

TEST_F(RunClientTest, APortInUseStartsNothingAndSaysWhy)
{
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, port));
    ScriptRun run(QStringLiteral("tools/run-client.sh"), newUsersEnvironment(), portArguments());
    ASSERT_TRUE(run.waitForExit(StepTimeoutMs));
    const QByteArray output = run.output();
    EXPECT_EQ(run.exitCode(), 1) << output.toStdString();
    EXPECT_TRUE(output.contains("tools/run-client.sh: 127.0.0.1:" + QByteArray::number(port) + " is in use already"))
        << output.toStdString();
    EXPECT_FALSE(output.contains("Listening on"));
    EXPECT_FALSE(QFile::exists(serverDataFolder() + QStringLiteral("/run-client-password")))
        << "a later run still makes the server's first start";
}

} // namespace
