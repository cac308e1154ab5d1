#include "core/Request.h"
#include "diagnostics/server_health/ServerHealthRequest.h"
#include "nudge/NudgeEvent.h"
#include "nudge/SendNudgeRequest.h"
#include "nudge/SendNudgeResponse.h"
#include "ServerErrorEvent.h"

#include "testkit/ServerFixture.h"

#include <QStorageInfo>

#include <gtest/gtest.h>

namespace csp = client_server_protocol;
using testkit::ProtocolClient;
using testkit::ServerFixture;

namespace {

int nextId()
{
    return csp::Request::nextRequestId();
}

class NudgeAndHealthTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isRunning()) << server.errorText().toStdString();
        designId = queryId("SELECT id FROM room WHERE name = 'Design'");
        operationsId = queryId("SELECT id FROM room WHERE name = 'Operations'");
        ASSERT_GT(designId, 0);
        ASSERT_GT(operationsId, 0);
        admin = server.loggedInClient(QStringLiteral("admin"));
        alice = server.loggedInClient(QStringLiteral("alice"));
        bob = server.loggedInClient(QStringLiteral("bob"));
        carol = server.loggedInClient(QStringLiteral("carol"));
        ASSERT_TRUE(admin && alice && bob && carol);
        for (ProtocolClient *client : {admin.get(), alice.get(), bob.get(), carol.get()})
            ASSERT_TRUE(client->roundTrip());
    }

    qint64 queryId(const char *sql)
    {
        const auto rows = server.querySql(QString::fromLatin1(sql));
        return rows.isEmpty() ? -1 : rows.first().first().toLongLong();
    }

    std::optional<csp::SendNudgeResponse> nudge(ProtocolClient &from, qint64 roomId, const FlatSet<qint64> &userIds)
    {
        from.send(csp::SendNudgeRequest(nextId(), roomId, userIds));
        return from.waitFor<csp::SendNudgeResponse>();
    }

    ServerFixture server;
    qint64 designId = -1;
    qint64 operationsId = -1;
    std::unique_ptr<ProtocolClient> admin;
    std::unique_ptr<ProtocolClient> alice;
    std::unique_ptr<ProtocolClient> bob;
    std::unique_ptr<ProtocolClient> carol;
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
    EXPECT_GT(health.freeDiskSpaceInBytes(), 0);
    EXPECT_LE(health.freeDiskSpaceInBytes(), health.totalDiskSpaceInBytes());
    EXPECT_GT(health.diskSpaceUsedByDatabaseInBytes(), 0);
    EXPECT_GT(health.totalRamInBytes(), 0);
    EXPECT_GT(health.ramUsedByCurrentProcessInBytes(), 0);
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

} // namespace
