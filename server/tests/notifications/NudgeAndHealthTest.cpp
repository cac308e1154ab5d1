/*
 * Checks nudges and the server's health figures through the sessions of four demo users. Nudge
 * tests send from one client and look for the event, or its absence, on the others. Health tests
 * ask as admin and compare the answer with what the test can read or set itself: the volume of the
 * data folder, files written there, replaced disk figures or hand-made processor counters.
 * Processor load is the difference of two samples, so the order of health requests matters there.
 */
#include "core/Request.h"
#include "diagnostics/server_health/ServerHealthRequest.h"
#include "nudge/NudgeEvent.h"
#include "nudge/SendNudgeRequest.h"
#include "nudge/SendNudgeResponse.h"
#include "ServerErrorEvent.h"

#include "testkit/DemoSessionsFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace csp = client_server_protocol;
using testkit::ProtocolClient;

namespace {

// Every demo user with a session of the in-process server.
class NudgeAndHealthTest : public testkit::DemoSessionsFixture
{
protected:
    // The session count in the health test depends on this list: four names, four sessions.
    NudgeAndHealthTest()
        : DemoSessionsFixture({QStringLiteral("admin"), QStringLiteral("alice"), QStringLiteral("bob"),
                               QStringLiteral("carol")})
    {
    }

    // Asks as admin because other users get an error event instead; the optional is empty if no
    // answer arrives.
    std::optional<csp::ServerHealthResponse> health()
    {
        admin->send(csp::ServerHealthRequest(nextId()));
        return admin->waitFor<csp::ServerHealthResponse>();
    }

    // The sender is a parameter so that a stranger to the room can try too. Just the answer is
    // consumed; NudgeEvents stay queued for the test to check.
    std::optional<csp::SendNudgeResponse> nudge(ProtocolClient &from, qint64 roomId, const FlatSet<qint64> &userIds)
    {
        from.send(csp::SendNudgeRequest(nextId(), roomId, userIds));
        return from.waitFor<csp::SendNudgeResponse>();
    }

};

TEST_F(NudgeAndHealthTest, NudgeReachesEverySessionOfTheNudgedWithTheSenderFromTheSession)
{
    auto secondAlice = server.loggedInClient(QStringLiteral("alice"));
    ASSERT_TRUE(secondAlice);
    const auto response = nudge(*bob, designId, {alice->userId()});
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->error().hasError());
    for (ProtocolClient *client : {alice.get(), secondAlice.get()}) {
        const auto event = client->waitFor<csp::NudgeEvent>();
        ASSERT_TRUE(event);
        EXPECT_EQ(event->roomId(), designId);
        // The request holds a room and user ids but no sender, so the server must take the sender
        // from the session.
        EXPECT_EQ(event->senderUserId(), bob->userId());
    }
    EXPECT_FALSE(bob->hasQueued(csp::NetworkMessageType::NudgeEvent));
    EXPECT_TRUE(carol->receivesNothingWithin(200));
}

TEST_F(NudgeAndHealthTest, NudgesOutsideTheRoomAreRefused)
{
    struct Case
    {
        const char *name;
        ProtocolClient *from;
        qint64 roomId;
        FlatSet<qint64> userIds;
    };
    // In the second row bob could be nudged and carol could not: one bad id refuses the whole
    // nudge, so bob gets nothing either.
    const QList<Case> cases{
        {"sender not in the room", carol.get(), designId, {alice->userId()}},
        {"nudged user not in the room", alice.get(), designId, {bob->userId(), carol->userId()}},
        {"no such room", alice.get(), 987654, {bob->userId()}},
        {"nobody to nudge", alice.get(), designId, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto response = nudge(*c.from, c.roomId, c.userIds);
        ASSERT_TRUE(response);
        EXPECT_TRUE(response->error().hasError());
    }
    for (ProtocolClient *client : {alice.get(), bob.get(), carol.get()})
        EXPECT_TRUE(client->receivesNothingWithin(100));
}

TEST_F(NudgeAndHealthTest, AdministratorGetsTheServersFiguresOthersAnError)
{
    admin->send(csp::ServerHealthRequest(nextId()));
    const auto response = admin->waitFor<csp::ServerHealthResponse>();
    ASSERT_TRUE(response);
    const OmbrixServerHealth &health = response->ombrixServerHealth();
    ASSERT_FALSE(health.isNull());
    const QStorageInfo storage(server.dataFolder());
    EXPECT_EQ(health.totalDiskSpaceInBytes(), storage.bytesTotal());
    // Free space can change between two readings, so it is bounded and not compared with an exact
    // number.
    EXPECT_GT(health.freeDiskSpaceInBytes(), 0);
    EXPECT_LE(health.freeDiskSpaceInBytes(), health.totalDiskSpaceInBytes());
    EXPECT_GT(health.diskSpaceUsedByDatabaseInBytes(), 0);
    EXPECT_GT(health.totalRamInBytes(), 0);
    EXPECT_GT(health.ramUsedByCurrentProcessInBytes(), 0);
    // Minimum and maximum are equal: the server announces protocol version 21 and no other.
    EXPECT_EQ(response->ombrixServerMinProtocolVersion(), 21);
    EXPECT_EQ(response->ombrixServerMaxProtocolVersion(), 21);
    EXPECT_FALSE(response->ombrixServerVersion().isEmpty());
    EXPECT_EQ(response->numberOfTcpConnections(), server.connectionCount());
    EXPECT_EQ(response->numberOfUserSessions(), 4);

    // Uptime on the server's clock.
    server.clock().advance(20000);
    admin->send(csp::ServerHealthRequest(nextId()));
    const auto later = admin->waitFor<csp::ServerHealthResponse>();
    ASSERT_TRUE(later);
    EXPECT_GE(later->ombrixServerUptimeInMillis(), 20000);
    EXPECT_EQ(later->ombrixServerHealth().serverUptimeInMillis(), later->ombrixServerUptimeInMillis());

    alice->send(csp::ServerHealthRequest(nextId()));
    // The refusal is a general ServerErrorEvent, not a ServerHealthResponse with an error, so the
    // wait is for a different type.
    const auto refused = alice->waitFor<csp::ServerErrorEvent>();
    ASSERT_TRUE(refused);
    EXPECT_FALSE(alice->hasQueued(csp::NetworkMessageType::ServerHealthResponse));
}

TEST_F(NudgeAndHealthTest, DiskFiguresSetByTheFixtureAreReported)
{
    server.setDiskFigures(100, 15);
    admin->send(csp::ServerHealthRequest(nextId()));
    auto response = admin->waitFor<csp::ServerHealthResponse>();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->ombrixServerHealth().totalDiskSpaceInBytes(), 100);
    EXPECT_EQ(response->ombrixServerHealth().freeDiskSpaceInBytes(), 15);

    // The -1 has to come through as it is, neither clamped to 0 nor replaced by a reading of the
    // volume.
    server.setDiskFigures(7, -1);
    admin->send(csp::ServerHealthRequest(nextId()));
    response = admin->waitFor<csp::ServerHealthResponse>();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->ombrixServerHealth().freeDiskSpaceInBytes(), -1);

    server.clearDiskFigures();
    admin->send(csp::ServerHealthRequest(nextId()));
    response = admin->waitFor<csp::ServerHealthResponse>();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->ombrixServerHealth().totalDiskSpaceInBytes(), QStorageInfo(server.dataFolder()).bytesTotal());
}

namespace {

// The conditions run in order: create the folder, open, write. Truncate matters to callers that
// rewrite a file with shorter content. The data is flushed when the QFile is destroyed on return,
// so a reader sees it all afterwards.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(content) == content.size();
}

// A missing file counts as 0, so the database's side files can be added up whether or not they
// exist.
qint64 fileSize(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() ? info.size() : 0;
}

} // namespace

TEST_F(NudgeAndHealthTest, StoredBytesCountTheDatabaseWithItsLogsAndEveryAttachmentFile)
{
    // Measured first so that the test compares growth and does not depend on attachments already
    // there.
    const auto before = health();
    ASSERT_TRUE(before);
    const QString attachments = QDir(server.dataFolder()).filePath(QStringLiteral("attachments"));
    // An upload of 3 MiB, its thumbnail and an upload still being received.
    ASSERT_TRUE(writeFile(attachments + QStringLiteral("/9001"), QByteArray(3145728, 'a')));
    ASSERT_TRUE(writeFile(attachments + QStringLiteral("/9001.thumbnail"), QByteArray(4321, 't')));
    ASSERT_TRUE(writeFile(attachments + QStringLiteral("/9002"), QByteArray(777, 'p')));

    const auto after = health();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->ombrixServerHealth().diskSpaceUsedByAttachmentsInBytes(),
              before->ombrixServerHealth().diskSpaceUsedByAttachmentsInBytes() + 3145728 + 4321 + 777);

    // The logins were written to the write-ahead log; the figure holds it.
    const QString database = QDir(server.dataFolder()).filePath(QStringLiteral("ombrix-server.sqlite"));
    // With an empty log the sum below would hold even if the server left the log out.
    ASSERT_GT(fileSize(database + QStringLiteral("-wal")), 0);
    EXPECT_EQ(after->ombrixServerHealth().diskSpaceUsedByDatabaseInBytes(),
              fileSize(database) + fileSize(database + QStringLiteral("-wal"))
                  + fileSize(database + QStringLiteral("-shm")));
}

TEST_F(NudgeAndHealthTest, ProcessorLoadIsMeasuredBetweenSamplesASecondOrMoreApart)
{
    // Two processors. Each step writes the counters the server then reads: machine
    // ticks per processor (busy, idle), the process's and its main thread's ticks.
    struct Step
    {
        const char *what;
        // The counts in a step are totals above the base values, not increments: from the first to
        // the third step busy goes from 250 to 1250 and idle stays at 750, so 1000 of 1000 ticks
        // are busy.
        qint64 busyPerCpu;
        qint64 idlePerCpu;
        qint64 processTicks;
        qint64 threadTicks;
        double machinePercent;
        double processPercent;
        double threadPercent;
    };
    const Step steps[] = {
        // 1000 ticks per processor: a quarter busy; 300 and 100 ticks of one processor's 1000.
        {"a quarter busy", 250, 750, 300, 100, 25, 30, 10},
        // One tick later: too short to measure, the last figures stay.
        {"too soon", 251, 750, 1300, 101, 25, 30, 10},
        // Measured from the last measured sample: all busy, the process on one and a half
        // processors, its main thread on one.
        {"all busy", 1250, 750, 1800, 1100, 100, 150, 100},
    };
    QTemporaryDir proc;
    ASSERT_TRUE(proc.isValid());
    // Start values above 0 expose a figure taken from absolute counters: the first step has 5250
    // of 96000 ticks busy, about 5.5 percent, while the difference gives 250 of 1000, or 25.
    qint64 busy = 5000;
    qint64 idle = 90000;
    qint64 process = 40;
    qint64 thread = 20;
    const auto writeCounters = [&](qint64 busyPerCpu, qint64 idlePerCpu, qint64 processTicks, qint64 threadTicks) {
        const qint64 b = busy + busyPerCpu;
        const qint64 i = idle + idlePerCpu;
        // user nice system idle iowait irq softirq steal guest guest_nice; busy time
        // spread over user, system and irq, idle over idle and iowait.
        const auto cpuLine = [](const char *name, qint64 busyTicks, qint64 idleTicks) {
            // The parts add up to the input despite integer division: 5250 busy ticks become 1313
            // user, 2625 system and 1312 irq. The guest value 7 is the same in all samples and
            // cancels out.
            return QStringLiteral("%1 %2 0 %3 %4 %5 %6 0 0 7 0\n")
                .arg(QLatin1String(name))
                .arg(busyTicks - busyTicks / 2 - busyTicks / 4)
                .arg(busyTicks / 2)
                .arg(idleTicks - idleTicks / 10)
                .arg(idleTicks / 10)
                .arg(busyTicks / 4)
                .toLatin1();
        };
        // The first line sums both processors, while process load is measured against one: 1500
        // process ticks in 1000 ticks per processor make 150 percent.
        const QByteArray stat = cpuLine("cpu ", 2 * b, 2 * i) + cpuLine("cpu0", b, i) + cpuLine("cpu1", b, i)
            + "intr 12345 0 0\nctxt 999\n";
        // The command name holds blanks and parentheses.
        const auto statLine = [](qint64 ticks) {
            // User and system time are the 14th and 15th fields, so a reader has to count from the
            // last closing parenthesis; splitting at blanks from the start would land on wrong
            // fields. 340 ticks become 227 and 113.
            return QStringLiteral("4242 (ombrix (server) x) S 1 4242 4242 0 -1 4194560 900 0 3 0 %1 %2 0 0 20 0 9 0\n")
                .arg(ticks - ticks / 3)
                .arg(ticks / 3)
                .toLatin1();
        };
        return writeFile(proc.filePath(QStringLiteral("stat")), stat)
            && writeFile(proc.filePath(QStringLiteral("self/stat")), statLine(process + processTicks))
            && writeFile(proc.filePath(QStringLiteral("thread-self/stat")), statLine(thread + threadTicks))
            && writeFile(proc.filePath(QStringLiteral("meminfo")),
                         "MemTotal:       16384 kB\nMemFree:         1024 kB\nMemAvailable:    8192 kB\n")
            && writeFile(proc.filePath(QStringLiteral("self/status")), "Name:\tombrix-server\nVmRSS:\t    2048 kB\n");
    };
    ASSERT_TRUE(writeCounters(0, 0, 0, 0));
    // The base counters must be on disk before this call. The first step overwrites them before it
    // asks for figures, so its 25 percent needs a sample taken here.
    server.setProcFolder(proc.path());

    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(writeCounters(step.busyPerCpu, step.idlePerCpu, step.processTicks, step.threadTicks));
        const auto response = health();
        ASSERT_TRUE(response);
        const OmbrixServerHealth &figures = response->ombrixServerHealth();
        EXPECT_DOUBLE_EQ(figures.totalCpuUsageInPercents(), step.machinePercent);
        EXPECT_DOUBLE_EQ(figures.cpuUsageByCurrentProcessInPercents(), step.processPercent);
        EXPECT_DOUBLE_EQ(figures.cpuUsageByMainThreadInPercents(), step.threadPercent);
        EXPECT_EQ(figures.totalRamInBytes(), 16384 * 1024);
        // Free memory is MemAvailable, 8192 kB, and not the 1024 kB of MemFree.
        EXPECT_EQ(figures.freeRamInBytes(), 8192 * 1024);
        EXPECT_EQ(figures.ramUsedByCurrentProcessInBytes(), 2048 * 1024);
    }

    // Unreadable counters keep the last figures.
    ASSERT_TRUE(writeFile(proc.filePath(QStringLiteral("stat")), "cpu  x y z\n"));
    const auto response = health();
    ASSERT_TRUE(response);
    // The 100 is left from the "all busy" step; falling back to 0 would fail here.
    EXPECT_DOUBLE_EQ(response->ombrixServerHealth().totalCpuUsageInPercents(), 100);
}

} // namespace
