/*
 * Drives user creation, bulk import and adding a user to public rooms through requests to an
 * in-process server, sent either by an administrator or by a moderator of one room. The tests look
 * at the response and then read the user and membership tables with SQL, so a refusal must also
 * leave the tables unchanged and a success must really be stored. Sessions, room ids and the
 * request helpers come from the fixture base class. Where sync notices are checked, settle() is
 * called between the preparing steps and the requests under test.
 */
#include "DataSyncRequiredEvent.h"
#include "UserProperties.h"
#include "core/Request.h"
#include "room/CreatePrivateRoomRequest.h"
#include "room/CreatePrivateRoomResponse.h"
#include "room/SetAutoAddNewUsersToRoomRequest.h"
#include "testkit/DemoSessionsFixture.h"
#include "user/create/CreateUserRequest.h"
#include "user/create/CreateUserResponse.h"
#include "user/import_users/ImportUsersRequest.h"
#include "user/import_users/ImportUsersResponse.h"
#include "user_to_room_relation/AddUserToPublicRoomsRequest.h"
#include "user_to_room_relation/AddUserToPublicRoomsResponse.h"

#include <gtest/gtest.h>

#include <memory>

namespace csp = client_server_protocol;
using testkit::ProtocolClient;

namespace {

// The administrator and "alice" (moderator of Design, member of General), each with a
// session of the in-process server.
class UserCreationTest : public testkit::DemoSessionsFixture
{
protected:
    UserCreationTest()
        : DemoSessionsFixture({QStringLiteral("admin"), QStringLiteral("alice")})
    {
    }

    qint64 userCount() { return queryValue(QStringLiteral("SELECT COUNT(*) FROM user")).toLongLong(); }

    // Yields -1 when no row has that name. Refusals are checked against that value, and successes
    // require an id above 0 before using it.
    qint64 userIdByName(const QString &name)
    {
        return queryId(QStringLiteral("SELECT id FROM user WHERE name = '%1'").arg(name));
    }

    // -1 when not a member, else the moderator flag.
    int membership(qint64 userId, qint64 roomId)
    {
        // An invalid QVariant means that no row matched. It has to be tested before toInt(), which
        // would turn it into 0 and make a non-member look like a plain member.
        const QVariant moderator =
            queryValue(QStringLiteral("SELECT is_moderator FROM membership WHERE user_id = %1 AND room_id = %2")
                           .arg(userId).arg(roomId));
        return moderator.isValid() ? moderator.toInt() : -1;
    }

    // Derives the password and first name from the user name, so a test can predict both: "erin"
    // gets the password "Pw-erin" and the first name "First erin". The defaults describe an active
    // user without rooms or administrator rights.
    static UserToImport record(const QString &name, const FlatSet<qint64> &regular = {},
                               const FlatSet<qint64> &moderator = {}, UserStatus status = UserStatus::Active,
                               bool isAdmin = false)
    {
        UserProperties properties;
        properties.setFirstName(QStringLiteral("First ") + name);
        return UserToImport(name, QStringLiteral("Pw-") + name, status, isAdmin, properties, regular, moderator);
    }
};

TEST_F(UserCreationTest, APlainMemberIsRefusedCreationImportAndAddingToRoomsHeDoesNotModerate)
{
    const qint64 carolId = userIdByName(QStringLiteral("carol"));
    const qint64 before = userCount();
    // An empty text from errorOf is read as success and a non-empty one as a refusal, here and in
    // the other tests.
    EXPECT_FALSE(errorOf<csp::CreateUserResponse>(alice.get(), csp::CreateUserRequest(nextId(), QStringLiteral("eve"), QStringLiteral("secret1"), UserProperties())).isEmpty());
    EXPECT_FALSE(errorOf<csp::ImportUsersResponse>(alice.get(), csp::ImportUsersRequest(nextId(), {record(QStringLiteral("eve"))})).isEmpty());
    // Alice is a plain member of General and no member of Operations.
    EXPECT_FALSE(errorOf<csp::AddUserToPublicRoomsResponse>(alice.get(), csp::AddUserToPublicRoomsRequest(nextId(), carolId, FlatSet<qint64>{operationsId})).isEmpty());
    EXPECT_EQ(userCount(), before);
    EXPECT_EQ(userIdByName(QStringLiteral("eve")), -1);
    EXPECT_EQ(membership(carolId, operationsId), 0); // unchanged: a plain member of it
    // Design was not in the request, so carol must still be outside the one room that alice
    // moderates.
    EXPECT_EQ(membership(carolId, designId), -1);
}

TEST_F(UserCreationTest, AnAdministratorCreatesAUserWhoJoinsTheAutoAddRoomsAndCanLogIn)
{
    auto carol = server.loggedInClient(QStringLiteral("carol"));
    ASSERT_TRUE(carol);
    ASSERT_TRUE(carol->roundTrip());
    // Empties carol's queue after the round trip, so that a message from before the creation
    // cannot spoil the later check that she is not told to sync.
    while (carol->takeNext(0)) {}
    // Alice moderates Design and lets it take new users.
    ASSERT_TRUE(errorOf<csp::SetAutoAddNewUsersToRoomResponse>(alice.get(), csp::SetAutoAddNewUsersToRoomRequest(nextId(), designId, true)).isEmpty());
    // Separates the change to the room from the creation, because the sync checks below are about
    // the creation.
    settle();

    UserProperties properties;
    properties.setUserForcedToChangeItsPassword(true);
    // Sent as true but expected back as false: a create request cannot mark a user as coming from
    // the directory server, while the forced password change set above is kept.
    properties.setUserFromDirectoryServer(true);
    const auto response = ask<csp::CreateUserResponse>(admin.get(), csp::CreateUserRequest(nextId(), QStringLiteral("dave"), QStringLiteral("Initial-1"), properties));
    ASSERT_TRUE(response);
    ASSERT_FALSE(response->error().hasError()) << response->error().errorText().toStdString();
    const User created = response->createdUser();
    EXPECT_EQ(created.userId(), userIdByName(QStringLiteral("dave")));
    EXPECT_EQ(created.userName(), QStringLiteral("dave"));
    EXPECT_FALSE(created.isAdmin());
    EXPECT_EQ(created.status(), UserStatus(UserStatus::Active));
    // The user sent back to the client must not carry the password hash.
    EXPECT_TRUE(created.passwordHash().isEmpty());
    EXPECT_TRUE(created.properties().isUserForcedToChangeItsPassword());
    EXPECT_FALSE(created.properties().isUserFromDirectoryServer());

    // He joins Design as a plain member (0), through the setting alice switched on. General does
    // not take new users by itself, so the result there is -1.
    EXPECT_EQ(membership(created.userId(), designId), 0);
    EXPECT_EQ(membership(created.userId(), generalId), -1);
    EXPECT_TRUE(toldToSync(admin.get()));
    EXPECT_TRUE(toldToSync(alice.get())); // she shares Design with him now
    EXPECT_FALSE(toldToSync(carol.get())) << "a plain member outside Design does not see him";

    auto client = server.connectClient();
    ASSERT_TRUE(client);
    const auto login = client->login(QStringLiteral("dave"), QStringLiteral("Initial-1"));
    ASSERT_TRUE(login);
    // The forced password change does not block the login itself, which still reports Success.
    EXPECT_EQ(login->status(), LoginResponseStatus::Success);
}

TEST_F(UserCreationTest, CreationChecksTheNameAndThePassword)
{
    struct Case
    {
        QString name;
        QString password;
    };
    // Each row spoils either the name or the password and leaves the other field ordinary, so the
    // refusal can be traced to one field. The sender is the administrator, which rules out missing
    // rights as the cause.
    const Case cases[] = {
        {QStringLiteral("ALICE"), QStringLiteral("secret1")}, // taken in another letter case
        {QStringLiteral("with blank"), QStringLiteral("secret1")},
        {QString(), QStringLiteral("secret1")},
        {QString(129, QLatin1Char('n')), QStringLiteral("secret1")},
        {QStringLiteral("frank"), QString()},
        {QStringLiteral("frank"), QStringLiteral("has blank")},
        {QStringLiteral("frank"), QString(129, QLatin1Char('p'))},
    };
    const qint64 before = userCount();
    for (const Case &c : cases) {
        const auto response = ask<csp::CreateUserResponse>(admin.get(), csp::CreateUserRequest(nextId(), c.name, c.password, UserProperties()));
        ASSERT_TRUE(response);
        EXPECT_TRUE(response->error().hasError()) << c.name.toStdString() << " / " << c.password.toStdString();
        EXPECT_FALSE(response->error().errorText().isEmpty());
        EXPECT_TRUE(response->createdUser().isNull());
    }
    EXPECT_EQ(userCount(), before);
}

TEST_F(UserCreationTest, AnImportStoresEveryRecordWithItsRoomsStatusAndRole)
{
    // The first set holds the rooms joined as a plain member, the second those joined as
    // moderator. Erin has Design in both, which must give one membership with the moderator flag
    // set.
    const QList<UserToImport> records = {
        record(QStringLiteral("erin"), {generalId, designId}, {designId}),
        record(QStringLiteral("oscar"), {}, {operationsId}, UserStatus::Suspended, true),
    };
    ASSERT_TRUE(errorOf<csp::ImportUsersResponse>(admin.get(), csp::ImportUsersRequest(nextId(), records)).isEmpty());
    const qint64 erin = userIdByName(QStringLiteral("erin"));
    const qint64 oscar = userIdByName(QStringLiteral("oscar"));
    // Stops here if a record was not stored, since the queries below would otherwise run with the
    // id -1.
    ASSERT_GT(erin, 0);
    ASSERT_GT(oscar, 0);
    EXPECT_EQ(membership(erin, generalId), 0);
    EXPECT_EQ(membership(erin, designId), 1); // a moderator where the record names both
    EXPECT_EQ(membership(erin, operationsId), -1);
    EXPECT_EQ(membership(oscar, operationsId), 1);
    // Oscar was imported as Suspended, which the status column holds as 1.
    EXPECT_EQ(queryValue(QStringLiteral("SELECT status FROM user WHERE id = %1").arg(oscar)).toInt(), 1);
    EXPECT_EQ(queryValue(QStringLiteral("SELECT is_administrator FROM user WHERE id = %1").arg(oscar)).toInt(), 1);
    EXPECT_EQ(queryValue(QStringLiteral("SELECT is_administrator FROM user WHERE id = %1").arg(erin)).toInt(), 0);
    EXPECT_EQ(UserProperties::fromByteArray(queryValue(QStringLiteral("SELECT properties FROM user WHERE id = %1").arg(erin)).toByteArray()).firstName(),
              QStringLiteral("First erin"));
    EXPECT_TRUE(toldToSync(alice.get()));

    // The import carries the password in plain form, and the user must be able to log in with it
    // straight away.
    auto client = server.connectClient();
    ASSERT_TRUE(client);
    EXPECT_EQ(client->login(QStringLiteral("erin"), QStringLiteral("Pw-erin"))->status(), LoginResponseStatus::Success);
}

TEST_F(UserCreationTest, OneBadRecordRefusesTheWholeImportNamingIt)
{
    // A real private room is created so that its case is refused for the kind of room and not for
    // an unknown id.
    const auto privateRoom = ask<csp::CreatePrivateRoomResponse>(admin.get(), csp::CreatePrivateRoomRequest(nextId(), userIdByName(QStringLiteral("bob"))));
    ASSERT_TRUE(privateRoom && !privateRoom->error().hasError());
    struct Case
    {
        const char *what;
        UserToImport bad;
    };
    // "Carol" clashes with a stored user and "GOOD" with the first record of the same import, both
    // only when letter case is ignored.
    const Case cases[] = {
        {"taken name", record(QStringLiteral("Carol"))},
        {"twice in the file", record(QStringLiteral("GOOD"))},
        {"invalid name", record(QStringLiteral("two words"))},
        {"bad password", UserToImport(QStringLiteral("pwless"), QString(), UserStatus::Active, false, UserProperties(), {}, {})},
        {"unknown room", record(QStringLiteral("roomless"), {987654321})},
        {"private room", record(QStringLiteral("private"), {}, {privateRoom->createdRoomId()})},
        {"null record", UserToImport()},
    };
    const qint64 before = userCount();
    for (const Case &c : cases) {
        // The bad record always comes second, after a valid one, so the error must name "record
        // 2", counted from 1. The unchanged user count then shows that the valid record was not
        // stored either.
        const QString error = errorOf<csp::ImportUsersResponse>(
            admin.get(), csp::ImportUsersRequest(nextId(), {record(QStringLiteral("good")), c.bad}));
        EXPECT_TRUE(error.contains(QStringLiteral("record 2"))) << c.what << ": " << error.toStdString();
        EXPECT_EQ(userCount(), before) << c.what;
    }
    EXPECT_FALSE(errorOf<csp::ImportUsersResponse>(admin.get(), csp::ImportUsersRequest(nextId(), {})).isEmpty());
    QList<UserToImport> tooMany;
    // The loop includes the limit itself, so the list ends up with MaxUsersToImport + 1 records.
    for (int i = 0; i <= csp::ImportUsersRequest::MaxUsersToImport; ++i)
        tooMany.append(UserToImport());
    EXPECT_FALSE(errorOf<csp::ImportUsersResponse>(admin.get(), csp::ImportUsersRequest(nextId(), tooMany)).isEmpty());
    EXPECT_EQ(userCount(), before);
}

TEST_F(UserCreationTest, AddingToRoomsTakesTheRoomsTheSenderManages)
{
    const qint64 carolId = userIdByName(QStringLiteral("carol"));
    const qint64 daveId = [&] {
        const auto r = ask<csp::CreateUserResponse>(admin.get(), csp::CreateUserRequest(nextId(), QStringLiteral("dave"), QStringLiteral("pw1"), UserProperties()));
        // Without a response the id becomes -1, which the assertion below catches.
        return r ? r->createdUser().userId() : -1;
    }();
    ASSERT_GT(daveId, 0);
    settle();

    // Alice moderates Design only; carol is a member of General already.
    const auto byAlice = ask<csp::AddUserToPublicRoomsResponse>(alice.get(), csp::AddUserToPublicRoomsRequest(nextId(), carolId, FlatSet<qint64>{generalId, designId, operationsId}));
    ASSERT_TRUE(byAlice);
    EXPECT_FALSE(byAlice->error().hasError());
    // Of three requested rooms only Design is reported. The other two are skipped without an
    // error, whereas the first test, where no requested room is left to alice, expects one.
    EXPECT_EQ(byAlice->userAddedToRoomIds(), QList<qint64>{designId});
    EXPECT_EQ(membership(carolId, designId), 0);

    const auto byAdmin = ask<csp::AddUserToPublicRoomsResponse>(admin.get(), csp::AddUserToPublicRoomsRequest(nextId(), daveId, FlatSet<qint64>{generalId, designId, operationsId}));
    ASSERT_TRUE(byAdmin);
    EXPECT_FALSE(byAdmin->error().hasError());
    QList<qint64> expected{generalId, designId, operationsId};
    // The response lists the room ids in ascending order, so the expected list is sorted instead
    // of relying on the order in which the rooms were created.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(byAdmin->userAddedToRoomIds(), expected);
    EXPECT_TRUE(toldToSync(alice.get()));
}

} // namespace
