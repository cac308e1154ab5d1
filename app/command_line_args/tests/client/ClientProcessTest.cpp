/*
 * Runs the client executable against a local test server and judges it from outside: by its
 * console output, exit code, process arguments and the files it leaves. The fixture prepares a
 * temporary home, starts the server and, unless a subclass declines, writes settings that turn
 * console logging on before a client starts. A test then starts up to three clients sharing that
 * home; the first becomes the primary instance, and later ones normally hand it their command and
 * end. Output of the first client gathers in one buffer, which is topped up once more after it
 * ends. The help and version test needs no server.
 */
#include "application_logger/ApplicationLoggerConfig.h"

#include "testkit/EventLoopWait.h"
#include "testkit/ServerProcess.h"
#include "testkit/TempHome.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/stat.h>

namespace {

class ClientProcessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // The single-instance key files go to the temporary folder: one of the test's own.
        ASSERT_TRUE(QDir().mkpath(home.path() + QStringLiteral("/tmp")));
        ASSERT_TRUE(QDir().mkpath(home.runtimeDir()));
        // Access for the owner alone, as the XDG rules demand of a runtime folder.
        QFile::setPermissions(home.runtimeDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        server = std::make_unique<testkit::ServerProcess>(
            QStringList{QStringLiteral("--trust-dir"), home.configHome() + QStringLiteral("/Ombrix/ca-certificates")});
        ASSERT_TRUE(server->start()) << server->standardOutput().toStdString();
        // Known only once the server runs, because the server prints it.
        password = server->printedPassword();
        ASSERT_FALSE(password.isEmpty());
        // Must come before the first startClient, so that the client finds the settings when it
        // starts.
        if (logsToTheConsole())
            storeConsoleLogging();
    }

    // Whether the client's settings turn console logging on before it starts.
    virtual bool logsToTheConsole() const { return true; }

    // The client logs nothing to the console unless its settings say so; the test reads
    // what it does from there. Written as a file, as the user's settings would be.
    static void storeConsoleLogging()
    {
        // The path is worked out in the test process. startClient passes the same environment on,
        // so the client looks in the same place.
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                             + QStringLiteral("/Ombrix");
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile settings(folder + QStringLiteral("/Ombrix Client.conf"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QString hex = ApplicationLoggerConfig(true, false, LogSeverity::Debug, 1024 * 1024, 10, false, QString(),
                                                    QString())
                                .toHex();
        // QSettings writes a slash inside a key as a backslash in an INI file, so the client reads
        // this as common_configs/diagnostics/m_applicationLoggerConfig.
        settings.write("[common_configs]\ndiagnostics\\m_applicationLoggerConfig=" + hex.toLatin1() + "\n");
    }

    void TearDown() override
    {
        // A test that stopped at a failed assertion leaves its clients running. They are killed
        // and waited for before the server stops and the home folder is removed.
        for (QProcess *process : {&first, &second, &third}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(30000);
            }
        }
        server->stop();
    }

    void startClient(QProcess *process, const QStringList &arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), home.path() + QStringLiteral("/tmp"));
        // Lets the client run without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=true"));
        // A leak report at exit would change the exit code, which the tests compare with 0.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        process->setProcessEnvironment(env);
        // Puts standard error into the same stream, so one readAll sees all that the client
        // prints.
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(QStringLiteral(OMBRIX_CLIENT_EXECUTABLE), arguments);
        ASSERT_TRUE(process->waitForStarted(30000));
    }

    // Searches all that was read so far, since readAll hands out each byte once and a text may
    // arrive in pieces. A text seen earlier therefore still counts. With an empty text the call
    // just collects what is left.
    bool outputContains(QProcess *process, const QByteArray &text)
    {
        output += process->readAll();
        return output.contains(text);
    }

    QByteArray loginCommand() const
    {
        // The password is percent-encoded, so a '&' or '=' in it cannot break the command apart.
        return "ombrix://command?action=login&host=localhost&port=" + QByteArray::number(server->port())
             + "&un=admin&pw=" + QUrl::toPercentEncoding(password) + "&profile=default";
    }

    // Declared first and so destroyed last, after the processes and the server that use the
    // folder.
    testkit::TempHome home;
    std::unique_ptr<testkit::ServerProcess> server;
    QString password;
    QProcess first;
    QProcess second;
    QProcess third;
    QByteArray output;
};

// Follows a password through the places where it could show up: the process arguments, the console
// and the files under the home folder. The login must succeed first, which proves that the client
// did receive the real password before blanking it.
TEST_F(ClientProcessTest, aLoginCommandOnTheCommandLineLogsInAndTheSecretStaysHidden)
{
    startClient(&first, {QString::fromLatin1(loginCommand())});
    EXPECT_TRUE(testkit::waitUntil([&] { return outputContains(&first, "to \"LoggedIn\""); }, 120000))
        << output.toStdString();

    // The kernel reads this from the memory of the running process, so it shows the arguments as
    // they are now, not as they were at the start. The client must still be running.
    QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(first.processId()));
    ASSERT_TRUE(commandLine.open(QIODevice::ReadOnly));
    const QByteArray arguments = commandLine.readAll();
    EXPECT_FALSE(arguments.contains(password.toUtf8())) << "blanked in the process's own arguments";
    EXPECT_TRUE(arguments.contains("&un=admin&pw=*"));

    // A second instance hands its command to the first one and ends.
    startClient(&second, {QStringLiteral("ombrix://command?action=activate")});
    // The second instance ends by itself; no signal is sent to it.
    ASSERT_TRUE(second.waitForFinished(120000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(testkit::waitUntil(
        [&] { return outputContains(&first, "Processing URL command: ombrix://command?action=activate"); }, 60000));

    ::kill(pid_t(first.processId()), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(120000));
    // A process killed by the signal itself would give CrashExit. A normal exit with code 0 means
    // that the client handled SIGTERM and shut down in order.
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    // Collects what was printed during the shutdown, so the checks below cover the whole run.
    outputContains(&first, QByteArray());

    // Shows that the command was logged with stars. Without this, the next check would also pass
    // if the command had not been logged at all.
    EXPECT_TRUE(output.contains("pw=***"));
    EXPECT_FALSE(output.contains(password.toUtf8())) << "no log line holds the password";
    // Hidden entries are left out unless asked for, so QDir::Hidden is needed to search dot files
    // too.
    QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        // Each file is read into memory whole, hence the size limit; files that cannot be opened
        // are passed over.
        if (file.size() > 64 * 1024 * 1024 || !file.open(QIODevice::ReadOnly))
            continue;
        EXPECT_FALSE(file.readAll().contains(password.toUtf8())) << file.fileName().toStdString();
    }
}

} // namespace

namespace {

// Two processes overlap on purpose: the second starts with the restart flag while the first still
// runs. It must wait, take over when the first ends, and then act as the primary instance for a
// third.
TEST_F(ClientProcessTest, aRestartedClientWaitsForItsPredecessorAndTakesOver)
{
    startClient(&first, {});
    ASSERT_TRUE(testkit::waitUntil([&] { return outputContains(&first, "Start auto update."); }, 120000))
        << output.toStdString();

    // What the clearing of the local storage starts while the old process is closing.
    startClient(&second, {QStringLiteral("--clear-cache"), QStringLiteral("--is-self-restart")});
    // Kept apart from output, which belongs to the first client, so a line can be put down to the
    // process that printed it.
    QByteArray secondOutput;
    const auto secondSays = [&](const QByteArray &text) {
        secondOutput += second.readAll();
        return secondOutput.contains(text);
    };
    // It neither hands over to the old process nor clears anything while that one runs.
    EXPECT_FALSE(second.waitForFinished(3000));
    // The wait above timed out, so the second process was still alive after three seconds; by then
    // it must not have announced the clearing.
    EXPECT_FALSE(secondSays("Clearing the cache folder on request"));

    ::kill(pid_t(first.processId()), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(120000));
    EXPECT_EQ(first.exitCode(), 0);
    outputContains(&first, QByteArray());
    // Checked after the first client has ended and its last output was read, so a late forward
    // would be seen too.
    EXPECT_FALSE(output.contains("Processing URL command")) << "the restarted process forwarded nothing";

    // The restarted process is now the primary one: it offers the clearing, and a third
    // process hands its command over to it and ends.
    ASSERT_TRUE(testkit::waitUntil([&] { return secondSays("Clearing the cache folder on request"); }, 120000))
        << secondOutput.toStdString();
    startClient(&third, {QStringLiteral("ombrix://command?action=activate")});
    ASSERT_TRUE(third.waitForFinished(120000));
    EXPECT_EQ(third.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(third.exitCode(), 0);
    // The third client ended and the second did not, so the second is the one that took the
    // command.
    EXPECT_EQ(second.state(), QProcess::Running);
}

// A command given with a line feed inside would reach the first instance as two; the
// second instance refuses to forward it, and the first runs nothing of it.
TEST_F(ClientProcessTest, aCommandHoldingALineFeedIsNotForwarded)
{
    startClient(&first, {});
    // The first client must be up before the second starts, or the second could become the primary
    // instance itself.
    ASSERT_TRUE(testkit::waitUntil([&] { return outputContains(&first, "Start auto update."); }, 120000))
        << output.toStdString();

    startClient(&second, {QStringLiteral("ombrix://command?action=activate\nombrix://command?action=login&profile=default")});
    ASSERT_TRUE(second.waitForFinished(120000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    // The process has ended, so a single readAll returns its complete output.
    EXPECT_TRUE(second.readAll().contains("A message with a line feed is not sent to the primary instance"));

    // The channel still works: the next command arrives, alone.
    startClient(&third, {QStringLiteral("ombrix://command?action=activate&profile=default")});
    ASSERT_TRUE(third.waitForFinished(120000));
    EXPECT_TRUE(testkit::waitUntil(
        [&] { return outputContains(&first, "Processing URL command: ombrix://command?action=activate&profile=default"); },
        60000));
    ::kill(pid_t(first.processId()), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(120000));
    outputContains(&first, QByteArray());
    // Only the third client's command counts. Had either half of the refused text arrived, the
    // count would be higher.
    EXPECT_EQ(output.count("Processing URL command"), 1) << output.toStdString();
}

} // namespace

namespace {

// Every file and folder under a folder, with its mode.
QMap<QString, unsigned> treeOf(const QString &folder)
{
    // The keys are paths relative to the folder, so two snapshots compare by name and mode. Hidden
    // entries are included.
    QMap<QString, unsigned> tree;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat info;
        // lstat reports a link itself and not its target. The mask drops the file type and keeps
        // the permission bits, so a private file gives 0600. An entry that vanishes between
        // listing and lstat, which can happen beside a running client, is recorded as 0.
        tree.insert(path.mid(folder.size()),
                    ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? unsigned(info.st_mode & 07777) : 0u);
    }
    return tree;
}

std::string describe(const QMap<QString, unsigned> &tree)
{
    std::string text;
    // The modes are printed in octal, the form in which the tests state them.
    for (auto it = tree.cbegin(); it != tree.cend(); ++it)
        text += it.key().toStdString() + " " + QString::number(it.value(), 8).toStdString() + "\n";
    return text;
}

// The help and the version are printed; nothing is written anywhere.
TEST(ClientCommandLineTest, helpAndVersionPrintAndWriteNothing)
{
    struct Case
    {
        const char *argument;
        const char *printed;
    };
    // The long and the short form of each option are both run; for --help the hidden options are
    // not expected in the text, only the clear-cache row is checked.
    const Case cases[] = {{"--help", "--clear-cache  Clear cache directory before starting application."},
                          {"--version", "Ombrix Client 2.9.3.26120117"},
                          {"-h", "Usage:"},
                          {"-v", "Ombrix Client 2.9.3.26120117"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.argument);
        // A fresh home for each case, so that files left by one could not hide in the snapshot of
        // the next.
        testkit::TempHome home;
        ASSERT_TRUE(QDir().mkpath(home.path() + QStringLiteral("/tmp")));
        // Taken after the test made its own tmp folder, which would otherwise count as a change.
        const QMap<QString, unsigned> before = treeOf(home.path());
        QProcess client;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), home.path() + QStringLiteral("/tmp"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        client.setProcessEnvironment(env);
        client.setProcessChannelMode(QProcess::MergedChannels);
        client.start(QStringLiteral(OMBRIX_CLIENT_EXECUTABLE), {QString::fromLatin1(c.argument)});
        ASSERT_TRUE(client.waitForFinished(120000));
        EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(client.exitCode(), 0);
        const QByteArray output = client.readAll();
        EXPECT_TRUE(output.contains(c.printed)) << output.toStdString();
        EXPECT_FALSE(output.contains("Logs write")) << output.toStdString();
        const QMap<QString, unsigned> after = treeOf(home.path());
        // Compares names and permission bits, not contents: a file or folder created, removed or
        // given another mode makes the maps differ.
        EXPECT_EQ(after, before) << describe(after);
    }
}

// A client whose settings say nothing about diagnostics, as after installation.
class QuietClientProcessTest : public ClientProcessTest
{
protected:
    // Skips the settings file, so SetUp leaves the client without any stored logger configuration.
    bool logsToTheConsole() const override { return false; }
};

// Logged in with diagnostics off: no log file and no line on the console; the profile's
// folders are the owner's alone, also the cache root the user made beforehand.
TEST_F(QuietClientProcessTest, aFirstStartLogsNothingAndKeepsTheProfileOwnerOnly)
{
    const QString cacheRoot = home.dataHome() + QStringLiteral("/Ombrix/Ombrix Client/cache");
    ASSERT_TRUE(QDir().mkpath(cacheRoot));
    // Starts the cache root at 0755, open to group and others for reading, so the 0700 expected
    // below proves that the client narrowed it.
    ASSERT_TRUE(QFile::setPermissions(cacheRoot, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                     | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                     | QFile::ExeOther));
    startClient(&first, {QString::fromLatin1(loginCommand())});
    // The name is built from the parts of the login command: profile, user, host and port. With
    // port 5000 it would be default_admin@localhost_5000.
    const QString profileFolder =
        cacheRoot + QStringLiteral("/default_admin@localhost_") + QString::number(server->port());
    const QString database = profileFolder + QStringLiteral("/database_v9.db");
    // SQLite makes the shared-memory file just after the log.
    ASSERT_TRUE(testkit::waitUntil(
        [&] {
            return QFileInfo::exists(database + QStringLiteral("-wal"))
                && QFileInfo::exists(database + QStringLiteral("-shm"));
        },
        120000))
        << describe(treeOf(home.path()));

    // Taken while the client still runs, because SQLite normally removes the -wal and -shm files
    // when the last connection closes.
    const QMap<QString, unsigned> tree = treeOf(home.dataHome());
    const QString relative = profileFolder.mid(home.dataHome().size());
    EXPECT_EQ(tree.value(cacheRoot.mid(home.dataHome().size())), 0700u);
    EXPECT_EQ(tree.value(relative), 0700u);
    for (const char *file : {"/database_v9.db", "/database_v9.db-wal", "/database_v9.db-shm", "/database_v9.lock",
                             "/database_key.json"}) {
        // value() gives 0 for a path that is not in the map, so a file that was not created fails
        // here as well.
        EXPECT_EQ(tree.value(relative + QLatin1String(file)), 0600u) << file;
    }

    ::kill(pid_t(first.processId()), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(120000));
    EXPECT_EQ(first.exitCode(), 0);
    outputContains(&first, QByteArray());
    EXPECT_FALSE(output.contains("Logs write")) << output.toStdString();
    // No line of the logger's form ("12:34:56:789 WARNING ...").
    const QRegularExpression loggerLine(QStringLiteral("\\d\\d:\\d\\d:\\d\\d:\\d{3} (FATAL|CRITICAL|WARNING|INFO|DEBUG) "));
    // There must be no line from the logger at all, while other console output, such as that of
    // libraries, is allowed.
    EXPECT_FALSE(loggerLine.match(QString::fromUtf8(output)).hasMatch()) << output.toStdString();
    QDirIterator logs(home.path(), {QStringLiteral("*.log")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // next() is evaluated only if the expectation fails, so it is not called on an iterator
    // without entries.
    EXPECT_FALSE(logs.hasNext()) << logs.next().toStdString();
}

} // namespace
