/*
 * Logs in the demo users a test names and gives it helpers to query the server's database and read
 * what the sessions were sent. SetUp needs a running server, finds the room ids by SQL, opens the
 * sessions and finally settles them, so a test starts without leftovers from the logins.
 */
#include "testkit/DemoSessionsFixture.h"

#include "core/NetworkMessageType.h"

#include <algorithm>
#include <iterator>

namespace testkit {

namespace csp = client_server_protocol;

DemoSessionsFixture::DemoSessionsFixture(const QStringList &userNames)
    : m_userNames(userNames)
{
}

void DemoSessionsFixture::SetUp()
{
    ASSERT_TRUE(server.isRunning()) << server.errorText().toStdString();
    generalId = roomId(QStringLiteral("General"));
    designId = roomId(QStringLiteral("Design"));
    operationsId = roomId(QStringLiteral("Operations"));
    // A room that is not found has the id -1, so this also proves that the demo data is there.
    ASSERT_TRUE(generalId > 0 && designId > 0 && operationsId > 0);

    // The demo users a test may name, with where their session and id go.
    struct DemoUser
    {
        const char *userName;
        std::unique_ptr<ProtocolClient> *session;
        qint64 *userId;
    };
    // Pointers to the members let one loop fill both session and id for whichever users are named.
    const DemoUser demoUsers[] = {
        {ServerFixture::AdministratorName, &admin, &adminId},
        {ServerFixture::UserAlice, &alice, &aliceId},
        {ServerFixture::UserBob, &bob, &bobId},
        {ServerFixture::UserCarol, &carol, &carolId},
    };
    for (const QString &userName : std::as_const(m_userNames)) {
        const DemoUser *user = std::find_if(std::begin(demoUsers), std::end(demoUsers),
                                            [&](const DemoUser &u) { return userName == QLatin1String(u.userName); });
        ASSERT_NE(user, std::end(demoUsers)) << "not a demo user: " << userName.toStdString();
        *user->session = server.loggedInClient(userName);
        ASSERT_TRUE(*user->session) << userName.toStdString();
        *user->userId = (*user->session)->userId();
    }
    // Runs after the last login, so events that one login caused in an earlier session are dropped
    // too.
    settle();
}

QList<ProtocolClient *> DemoSessionsFixture::sessions() const
{
    QList<ProtocolClient *> result;
    for (ProtocolClient *client : {admin.get(), alice.get(), bob.get(), carol.get()}) {
        if (client)
            result.append(client);
    }
    return result;
}

void DemoSessionsFixture::settle()
{
    for (ProtocolClient *client : sessions()) {
        ASSERT_TRUE(client->roundTrip());
        while (client->takeNext(0)) {
        }
    }
}

QVariant DemoSessionsFixture::queryValue(const QString &sql)
{
    const auto rows = server.querySql(sql);
    return rows.isEmpty() || rows.first().isEmpty() ? QVariant() : rows.first().first();
}

qint64 DemoSessionsFixture::queryId(const QString &sql)
{
    const QVariant value = queryValue(sql);
    // Without this check an invalid value would convert to 0 instead of -1.
    return value.isValid() ? value.toLongLong() : -1;
}

qint64 DemoSessionsFixture::roomId(const QString &name)
{
    return queryId(QStringLiteral("SELECT id FROM room WHERE name = '%1'").arg(name));
}

bool DemoSessionsFixture::toldToSync(ProtocolClient *client)
{
    EXPECT_TRUE(client->roundTrip());
    bool told = false;
    // Takes every queued event, so three of them give one true, and the next call reports only
    // newer ones.
    while (client->take(csp::NetworkMessageType::DataSyncRequiredEvent, 0))
        told = true;
    return told;
}

} // namespace testkit
