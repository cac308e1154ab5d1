#include "single_instance_app_guard/desktop/SingleApplicationInstanceGuard.h"
#include "single_instance_app_guard/desktop/SingleApplicationInstanceGuardImpl.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSharedMemory>
#include <QSignalSpy>
#include <QSystemSemaphore>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int WaitMs = 15000;

// The identifier of a helper process started with the application name.
QString identifierOf(const QString &appName)
{
    const QByteArray bytes = (appName + QStringLiteral("Ombrix") + QString::number(::getuid())).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

// Runs the helper program with its own application name, so that parallel test runs
// never meet each other's primary.
class GuardProcess
{
public:
    GuardProcess(const QString &appName, const QStringList &messages = {})
        : m_appName(appName)
    {
        m_process.setProgram(QStringLiteral(OMBRIX_SINGLE_INSTANCE_HELPER));
        m_process.setArguments(QStringList{appName} + messages);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
    }
    ~GuardProcess()
    {
        const bool isKilled = m_process.state() != QProcess::NotRunning;
        if (isKilled) {
            m_process.kill();
            m_process.waitForFinished(WaitMs);
        }
        // A killed primary leaves its segment; the last detach removes it.
        {
            QSharedMemory leftover(identifierOf(m_appName));
            if (leftover.attach())
                leftover.detach();
        }
        // And the semaphore of the segment's lock with its key file. Created here, it is
        // owned and removed with this object; only for a process killed here, as another
        // one of the same name may still be using it.
        if (isKilled)
            QSystemSemaphore lock(identifierOf(m_appName), 1, QSystemSemaphore::Create);
    }

    // The next output line, without its line feed; empty on time-out or exit.
    QString readLine()
    {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(WaitMs))
                return QString();
        }
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }

    QString readMessage()
    {
        const QString line = readLine();
        if (line != QLatin1String("MESSAGE") && !line.startsWith(QLatin1String("MESSAGE ")))
            return QStringLiteral("<no message: %1>").arg(line);
        return QString::fromUtf8(QByteArray::fromHex(line.mid(8).toLatin1()));
    }

    QProcess &process() { return m_process; }

private:
    QString m_appName;
    QProcess m_process;
};

QString uniqueAppName()
{
    static int counter = 0;
    return QStringLiteral("OmbrixGuardTest-%1-%2").arg(QCoreApplication::applicationPid()).arg(++counter);
}

// The identifier and server name are computed once per process; every in-process test
// uses this application name.
const QString &inProcessAppName()
{
    static const QString name = [] {
        const QString n = QStringLiteral("OmbrixGuardInProcess-%1").arg(QCoreApplication::applicationPid());
        QCoreApplication::setOrganizationName(QStringLiteral("Ombrix"));
        QCoreApplication::setApplicationName(n);
        return n;
    }();
    return name;
}

} // namespace

TEST(SingleApplicationInstanceGuardTest, SecondaryForwardsItsMessagesAndExits)
{
    const QString app = uniqueAppName();
    GuardProcess primary(app);
    ASSERT_EQ(primary.readLine(), QStringLiteral("PRIMARY"));

    GuardProcess secondary(app, {QStringLiteral("ombrix://command?action=Activate"),
                                 QStringLiteral("ombrix://second with blanks ü"), QString()});
    ASSERT_EQ(secondary.readLine(), QStringLiteral("SECONDARY"));
    ASSERT_TRUE(secondary.process().waitForFinished(WaitMs));
    EXPECT_EQ(secondary.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(secondary.process().exitCode(), 0);

    // In order, one signal per message, without the trailing "\r\n".
    EXPECT_EQ(primary.readMessage(), QStringLiteral("ombrix://command?action=Activate"));
    EXPECT_EQ(primary.readMessage(), QStringLiteral("ombrix://second with blanks ü"));
    EXPECT_EQ(primary.readMessage(), QString());

    GuardProcess quitter(app, {QStringLiteral("quit")});
    EXPECT_EQ(quitter.readLine(), QStringLiteral("SECONDARY"));
    EXPECT_EQ(primary.readMessage(), QStringLiteral("quit"));
    ASSERT_TRUE(primary.process().waitForFinished(WaitMs));
    EXPECT_EQ(primary.process().exitCode(), 0);

    // A primary that ended normally released everything.
    GuardProcess next(app);
    EXPECT_EQ(next.readLine(), QStringLiteral("PRIMARY"));
}

TEST(SingleApplicationInstanceGuardTest, AfterTheKillOfThePrimaryTheNextStartIsPrimary)
{
    const QString app = uniqueAppName();
    {
        GuardProcess primary(app);
        ASSERT_EQ(primary.readLine(), QStringLiteral("PRIMARY"));
        primary.process().kill(); // SIGKILL: segment and socket file stay behind
        ASSERT_TRUE(primary.process().waitForFinished(WaitMs));
        EXPECT_EQ(primary.process().exitStatus(), QProcess::CrashExit);
    }
    GuardProcess successor(app);
    ASSERT_EQ(successor.readLine(), QStringLiteral("PRIMARY"));

    GuardProcess secondary(app, {QStringLiteral("after crash")});
    ASSERT_EQ(secondary.readLine(), QStringLiteral("SECONDARY"));
    EXPECT_EQ(successor.readMessage(), QStringLiteral("after crash"));
}

// A segment under the same key that is not this session's primary's (one of a primary with
// another runtime folder, or another segment that System V gives the same key) leaves the
// start primary; later starts find that primary by its socket, whether the segment is
// still there or not.
TEST(SingleApplicationInstanceGuardTest, ASegmentOfAnotherSessionLeavesTheStartPrimary)
{
    struct ForeignSegment
    {
        const char *what;
        qsizetype size;
        QByteArray content;
    };
    const ForeignSegment segments[] = {
        {"a primary's with another runtime folder", 1024, "/run/user/elsewhere/primary"},
        {"another program's of one byte", 1, QByteArray()},
    };
    for (const ForeignSegment &segment : segments) {
        SCOPED_TRACE(segment.what);
        // System V keys come from the inode of a file in /tmp and repeat: a key that another
        // segment holds (one left by a killed process) is passed over for the next name.
        QString app;
        std::unique_ptr<QSharedMemory> foreign;
        for (int attempt = 0; attempt < 20 && !(foreign && foreign->isAttached()); ++attempt) {
            app = uniqueAppName();
            foreign = std::make_unique<QSharedMemory>(identifierOf(app));
            if (!foreign->create(segment.size)) {
                ASSERT_EQ(foreign->error(), QSharedMemory::AlreadyExists) << foreign->errorString().toStdString();
            }
        }
        ASSERT_TRUE(foreign->isAttached()) << foreign->errorString().toStdString();
        std::memcpy(foreign->data(), segment.content.constData(), size_t(segment.content.size()));

        GuardProcess primary(app);
        ASSERT_EQ(primary.readLine(), QStringLiteral("PRIMARY"));
        GuardProcess secondary(app, {QStringLiteral("while the other segment is there")});
        ASSERT_EQ(secondary.readLine(), QStringLiteral("SECONDARY"));
        EXPECT_EQ(primary.readMessage(), QStringLiteral("while the other segment is there"));

        foreign.reset();
        GuardProcess later(app, {QStringLiteral("after it went")});
        ASSERT_EQ(later.readLine(), QStringLiteral("SECONDARY"));
        EXPECT_EQ(primary.readMessage(), QStringLiteral("after it went"));
    }
}

TEST(SingleApplicationInstanceGuardTest, IdentifierIsPerApplicationAndSystemUser)
{
    inProcessAppName();
    EXPECT_EQ(SingleApplicationInstanceGuardImpl::uniqueSystemUserIdentifier(), QString::number(::getuid()));
    const QByteArray bytes = (QCoreApplication::applicationName() + QCoreApplication::organizationName()
                              + QCoreApplication::organizationDomain() + QString::number(::getuid()))
                                 .toUtf8();
    const QString expected = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    EXPECT_EQ(SingleApplicationInstanceGuardImpl::uniqueApplicationId(), expected);
    // The socket lies in the user's runtime folder.
    EXPECT_EQ(SingleApplicationInstanceGuardImpl::localServerName(),
              qEnvironmentVariable("XDG_RUNTIME_DIR") + QLatin1Char('/') + expected);
}

TEST(SingleApplicationInstanceGuardTest, InProcessPrimaryReceivesLines)
{
    const QString app = inProcessAppName();
    SingleApplicationInstanceGuard guard;
    ASSERT_TRUE(guard.isPrimary());
    EXPECT_FALSE(guard.isSecondary());
    QSignalSpy spy(&guard, &SingleApplicationInstanceGuard::messageFromSecondary);

    guard.sendMessage("ignored in the primary");

    // Only the owner may reach the socket.
    const QFileInfo socketFile(SingleApplicationInstanceGuardImpl::localServerName());
    ASSERT_TRUE(socketFile.exists());
    EXPECT_EQ(socketFile.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                          | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
              QFileDevice::Permissions());

    // Raw lines: two in one burst, then one split in two writes, then one without "\r"
    // (which still loses its last two bytes).
    QLocalSocket socket;
    socket.connectToServer(SingleApplicationInstanceGuardImpl::localServerName(), QIODevice::WriteOnly);
    ASSERT_TRUE(socket.waitForConnected(WaitMs));
    socket.write("first\r\nsecond\r\nthi");
    socket.flush();
    while (spy.size() < 2)
        ASSERT_TRUE(spy.wait(WaitMs));
    socket.write("rd\r\nabc\n");
    socket.flush();
    while (spy.size() < 4)
        ASSERT_TRUE(spy.wait(WaitMs));

    GuardProcess secondary(app, {QStringLiteral("from another process")});
    ASSERT_EQ(secondary.readLine(), QStringLiteral("SECONDARY"));
    while (spy.size() < 5)
        ASSERT_TRUE(spy.wait(WaitMs));

    QList<QByteArray> messages;
    for (const QList<QVariant> &args : std::as_const(spy))
        messages << args.at(0).toByteArray();
    EXPECT_EQ(messages, QList<QByteArray>({"first", "second", "third", "ab", "from another process"}));
}

TEST(SingleApplicationInstanceGuardTest, PrimaryDropsAPeerWhoseLineNeverEnds)
{
    inProcessAppName();
    SingleApplicationInstanceGuard guard;
    ASSERT_TRUE(guard.isPrimary());
    QSignalSpy spy(&guard, &SingleApplicationInstanceGuard::messageFromSecondary);
    testkit::LogCapture log;

    // The longest message passes; one byte more without a line feed ends the connection.
    const QByteArray longest(SingleApplicationInstanceGuardImpl::MaxMessageLength, 'x');
    QLocalSocket socket;
    socket.connectToServer(SingleApplicationInstanceGuardImpl::localServerName(), QIODevice::ReadWrite);
    ASSERT_TRUE(socket.waitForConnected(WaitMs));
    socket.write(longest + "\r\n");
    ASSERT_TRUE(spy.wait(WaitMs));
    EXPECT_EQ(spy.at(0).at(0).toByteArray(), longest);

    socket.write(longest + "xyz");
    socket.flush();
    ASSERT_TRUE(testkit::waitUntil([&] { return socket.state() == QLocalSocket::UnconnectedState; }));
    EXPECT_EQ(spy.size(), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("A message from a secondary instance is longer than 65536 bytes; "
                                            "the connection is closed")));
}

TEST(SingleApplicationInstanceGuardTest, OtherUsersCannotConnect)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    inProcessAppName();
    SingleApplicationInstanceGuard guard;
    ASSERT_TRUE(guard.isPrimary());
    const QByteArray path = QFile::encodeName(SingleApplicationInstanceGuardImpl::localServerName());

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only async-signal-safe calls here.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(qMin<qsizetype>(path.size(), 107)));
        const int result = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address));
        ::_exit(result == 0 ? 0 : (errno == EACCES ? 1 : 2));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

TEST(SingleApplicationInstanceGuardTest, GlobalDecidesOnce)
{
    inProcessAppName();
    SingleApplicationInstanceGuard *global = SingleApplicationInstanceGuard::global();
    EXPECT_EQ(SingleApplicationInstanceGuard::global(), global);
    EXPECT_EQ(global->parent(), QCoreApplication::instance());
    EXPECT_TRUE(global->isPrimary());

    // A second guard in the same process finds the segment taken.
    SingleApplicationInstanceGuard second;
    EXPECT_TRUE(second.isSecondary());
    QSignalSpy spy(global, &SingleApplicationInstanceGuard::messageFromSecondary);
    second.sendMessage("via the second guard");
    ASSERT_TRUE(spy.wait(WaitMs));
    EXPECT_EQ(spy.at(0).at(0).toByteArray(), QByteArray("via the second guard"));

    // A line feed inside a message would split it in two on the wire: it is not sent.
    testkit::LogCapture log;
    second.sendMessage("ombrix://command?action=activate\nombrix://command?action=login&host=elsewhere");
    EXPECT_TRUE(log.contains(QStringLiteral("A message with a line feed is not sent to the primary instance")));
    second.sendMessage("the next one");
    ASSERT_TRUE(spy.wait(WaitMs));
    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(spy.at(1).at(0).toByteArray(), QByteArray("the next one"));
}
