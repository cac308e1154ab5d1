/*
 * Sends account changes to an in-process server and judges them by the answer's error text, by the
 * row in the user table and by whether other sessions are told to sync. An empty error text means
 * that the change was accepted. The fixture's helpers go around the requests: they read the row
 * directly, write permissions into it, or open a further connection to see which password works.
 * Within a test the steps build on one another, since a name, password or status set by one step
 * is the starting point of the next, so reordering them changes what they prove.
 */
#include "DataSyncRequiredEvent.h"
#include "GlobalPermissions.h"
#include "UserProperties.h"
#include "core/Request.h"
#include "core/Response.h"
#include "handshake_login_logout/RenewWebApiAccessTokenRequest.h"
#include "handshake_login_logout/RenewWebApiAccessTokenResponse.h"
#include "testkit/DemoSessionsFixture.h"
#include "user/update/ForceUserToChangeItsPasswordRequest.h"
#include "user/update/ForceUserToChangeItsPasswordResponse.h"
#include "user/update/SetUserAdminRoleRequest.h"
#include "user/update/SetUserNameRequest.h"
#include "user/update/SetUserNameResponse.h"
#include "user/update/SetUserPasswordRequest.h"
#include "user/update/SetUserPasswordResponse.h"
#include "user/update/SetUserProfileFieldsRequest.h"
#include "user/update/SetUserStatusRequest.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace csp = client_server_protocol;
using testkit::ProtocolClient;

namespace {

// The administrator, "alice" and "bob" (who share rooms) and "carol", each with a session
// of the in-process server.
class UserUpdateTest : public testkit::DemoSessionsFixture
{
protected:
    UserUpdateTest()
        : DemoSessionsFixture({QStringLiteral("admin"), QStringLiteral("alice"), QStringLiteral("bob")})
    {
    }

    // The column name is put into the statement as text, since SQL can bind values but not
    // identifiers. The QVariant leaves the conversion to the caller, who can also tell NULL from
    // an empty value.
    QVariant column(qint64 userId, const char *name)
    {
        return queryValue(QStringLiteral("SELECT %1 FROM user WHERE id = %2").arg(QLatin1String(name)).arg(userId));
    }

    // Decoded from the row at each call, so a copy taken before a request does not show what the
    // request changed.
    UserProperties properties(qint64 userId)
    {
        return UserProperties::fromByteArray(column(userId, "properties").toByteArray());
    }

    // Tries a login on a connection of its own and leaves the fixture's sessions alone. The client
    // is local, so only the answer outlives the call; nullopt means that no connection was made.
    std::optional<csp::LoginResponse> loginAs(const QString &userName, const QString &password)
    {
        auto client = server.connectClient();
        if (!client)
            return std::nullopt;
        return client->login(userName, password);
    }

    // Reads the stored properties, changes one permission and writes the whole value back, so the
    // other properties survive. The bytes travel as an SQL blob literal: 0a ff becomes x'0aff'. No
    // restart follows, so the callers rely on the running server noticing the changed row.
    void setPersonal(qint64 userId, GlobalPermissionKey key, PermissionState state)
    {
        UserProperties props = properties(userId);
        GlobalPermissions permissions = props.personalGlobalPermissions();
        permissions.setState(key, state);
        props.setPersonalGlobalPermissions(permissions);
        ASSERT_TRUE(server.runSql(QStringLiteral("UPDATE user SET properties = x'%1' WHERE id = %2")
                                      .arg(QString::fromLatin1(props.toByteArray().toHex()))
                                      .arg(userId)));
    }
};

// Bob asks for each change in turn; afterwards alice's row must look as it did before.
TEST_F(UserUpdateTest, APlainMemberIsRefusedEveryChangeOfAnotherAccount)
{
    struct Case
    {
        const char *name;
        // Each case needs another request and response type, so the call is wrapped and sent only
        // when the loop runs it.
        std::function<QString()> send;
    };
    // The two "own" cases show that a plain member may not rename himself or make himself
    // administrator either, although later tests let him change his own password and profile.
    const Case cases[] = {
        {"rename", [&] { return errorOf<csp::SetUserNameResponse>(bob.get(), csp::SetUserNameRequest(nextId(), aliceId, QStringLiteral("eve"))); }},
        {"password", [&] { return errorOf<csp::SetUserPasswordResponse>(bob.get(), csp::SetUserPasswordRequest(nextId(), aliceId, server.password(), QStringLiteral("x1"))); }},
        {"profile", [&] { return errorOf<csp::SetUserProfileFieldsResponse>(bob.get(), csp::SetUserProfileFieldsRequest(nextId(), aliceId, UserProperties())); }},
        {"admin role", [&] { return errorOf<csp::SetUserAdminRoleResponse>(bob.get(), csp::SetUserAdminRoleRequest(nextId(), aliceId, true)); }},
        {"own admin role", [&] { return errorOf<csp::SetUserAdminRoleResponse>(bob.get(), csp::SetUserAdminRoleRequest(nextId(), bobId, true)); }},
        {"status", [&] { return errorOf<csp::SetUserStatusResponse>(bob.get(), csp::SetUserStatusRequest(nextId(), aliceId, UserStatus(UserStatus::Suspended))); }},
        {"reset", [&] { return errorOf<csp::ForceUserToChangeItsPasswordResponse>(bob.get(), csp::ForceUserToChangeItsPasswordRequest(nextId(), aliceId)); }},
        {"own rename", [&] { return errorOf<csp::SetUserNameResponse>(bob.get(), csp::SetUserNameRequest(nextId(), bobId, QStringLiteral("bobby"))); }},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(c.send().isEmpty()) << c.name;

    // A refused renewal still gets an answer, so the empty token is what shows the refusal.
    const auto token = ask<csp::RenewWebApiAccessTokenResponse>(bob.get(), csp::RenewWebApiAccessTokenRequest(nextId(), aliceId, -1));
    ASSERT_TRUE(token);
    EXPECT_TRUE(token->webApiAccessToken().isEmpty());

    // An error text alone would not prove that nothing was written, so the row is checked too.
    EXPECT_EQ(column(aliceId, "name").toString(), QStringLiteral("alice"));
    EXPECT_EQ(column(aliceId, "status").toInt(), 0);
    EXPECT_EQ(column(aliceId, "is_administrator").toInt(), 0);
    // NULL means that the refused renewal stored no token hash for alice.
    EXPECT_TRUE(column(aliceId, "web_api_token_hash").isNull());
    // A refused change must not make other sessions fetch data again.
    EXPECT_FALSE(toldToSync(alice.get()));
}

TEST_F(UserUpdateTest, RenamingChecksTheNameAndTellsWhoSharesARoom)
{
    struct Case
    {
        QString name;
        bool isAccepted;
    };
    // Names are unique without regard to letter case, but the account's own row must not count as
    // a clash, or "Bob" would be refused to bob. The accepted names stand last, so bob is called
    // "../x" when the loop ends.
    const Case cases[] = {
        {QStringLiteral("with space"), false},
        {QString(), false},
        {QString(129, QLatin1Char('a')), false},
        {QStringLiteral("ALICE"), false}, // taken in another letter case
        {QStringLiteral("Bob"), true},    // his own name in another case
        {QStringLiteral("../x"), true},
    };
    for (const Case &c : cases) {
        const QString error = errorOf<csp::SetUserNameResponse>(admin.get(), csp::SetUserNameRequest(nextId(), bobId, c.name));
        // Compares two booleans: "with space" yields an error text, so false must equal false, and
        // "Bob" yields none, so true must equal true.
        EXPECT_EQ(error.isEmpty(), c.isAccepted) << c.name.toStdString() << ": " << error.toStdString();
        // The name is stored with the letter case that was asked for.
        if (c.isAccepted)
            EXPECT_EQ(column(bobId, "name").toString(), c.name);
    }
    // Alice shares a room with bob, so the new name concerns her session as well as his own.
    EXPECT_TRUE(toldToSync(alice.get()));
    EXPECT_TRUE(toldToSync(bob.get()));
    // Only the name has changed, so the old password must still work with it.
    EXPECT_TRUE(loginAs(QStringLiteral("../x"), server.password())->status() == LoginResponseStatus::Success);
}

TEST_F(UserUpdateTest, PasswordsFollowWhoAsksAndTheRules)
{
    const QString pw = server.password();
    // A user proves the current password; the new one follows the password rules.
    EXPECT_FALSE(errorOf<csp::SetUserPasswordResponse>(bob.get(), csp::SetUserPasswordRequest(nextId(), bobId, QStringLiteral("wrong"), QStringLiteral("New1"))).isEmpty());
    // The current password is right here, so the refusal can come only from the blank in the new
    // one.
    EXPECT_FALSE(errorOf<csp::SetUserPasswordResponse>(bob.get(), csp::SetUserPasswordRequest(nextId(), bobId, pw, QStringLiteral("has blank"))).isEmpty());
    EXPECT_TRUE(errorOf<csp::SetUserPasswordResponse>(bob.get(), csp::SetUserPasswordRequest(nextId(), bobId, pw, QStringLiteral("New1"))).isEmpty());
    EXPECT_EQ(loginAs(QStringLiteral("bob"), QStringLiteral("New1"))->status(), LoginResponseStatus::Success);
    // The old password is replaced and does not work beside the new one.
    EXPECT_EQ(loginAs(QStringLiteral("bob"), pw)->status(), LoginResponseStatus::InvalidPasswordError);

    // Without the right to change it, only the forced change is allowed.
    setPersonal(bobId, GlobalPermissionKey::CanChangePassword, PermissionState::Denied);
    // "New1" is the current password by now and "New2" has the same form as the accepted "New1",
    // which leaves the denied permission as the reason for the refusal.
    EXPECT_FALSE(errorOf<csp::SetUserPasswordResponse>(bob.get(), csp::SetUserPasswordRequest(nextId(), bobId, QStringLiteral("New1"), QStringLiteral("New2"))).isEmpty());

    // An administrator needs no current password, for anyone.
    EXPECT_TRUE(errorOf<csp::SetUserPasswordResponse>(admin.get(), csp::SetUserPasswordRequest(nextId(), bobId, QString(), QStringLiteral("Admin2"))).isEmpty());
    // Bob's own right is still denied here, which does not hinder the administrator.
    EXPECT_EQ(loginAs(QStringLiteral("bob"), QStringLiteral("Admin2"))->status(), LoginResponseStatus::Success);
}

TEST_F(UserUpdateTest, AResetGivesATemporaryPasswordOnceAndTheAccountMustChangeIt)
{
    // Administrators cannot reset their own account this way.
    EXPECT_FALSE(errorOf<csp::ForceUserToChangeItsPasswordResponse>(admin.get(), csp::ForceUserToChangeItsPasswordRequest(nextId(), adminId)).isEmpty());

    // The whole answer is needed here, not just its error text, because it carries the temporary
    // password.
    const auto response = ask<csp::ForceUserToChangeItsPasswordResponse>(admin.get(), csp::ForceUserToChangeItsPasswordRequest(nextId(), bobId));
    ASSERT_TRUE(response);
    ASSERT_FALSE(response->error().hasError());
    const QString temporary = response->newTemporaryPassword();
    EXPECT_GE(temporary.size(), 12);
    // The stored value must not contain the temporary password in plain text.
    EXPECT_FALSE(column(bobId, "password_hash").toString().contains(temporary));
    EXPECT_TRUE(properties(bobId).isUserForcedToChangeItsPassword());
    EXPECT_TRUE(bob->waitForDisconnected()) << "the reset ends the user's sessions";

    // A new connection, since the reset has ended bob's session. It is kept in a variable because
    // the password change below must come from the session that logged in, which loginAs() would
    // not leave open.
    auto client = server.connectClient();
    ASSERT_TRUE(client);
    const auto login = client->login(QStringLiteral("bob"), temporary);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->status(), LoginResponseStatus::Success);
    // Forced, so allowed even while the right to change the password is withdrawn.
    setPersonal(bobId, GlobalPermissionKey::CanChangePassword, PermissionState::Denied);
    EXPECT_TRUE(errorOf<csp::SetUserPasswordResponse>(client.get(), csp::SetUserPasswordRequest(nextId(), bobId, temporary, QStringLiteral("Mine1"))).isEmpty());
    // The user's own change lifts the obligation that the reset had set.
    EXPECT_FALSE(properties(bobId).isUserForcedToChangeItsPassword());
}

TEST_F(UserUpdateTest, StatusesMoveAlongTheAllowedTransitionsAndInactiveAccountsCannotLogIn)
{
    // Returns the error text, so an empty result means that the transition was allowed.
    const auto setStatus = [&](ProtocolClient *client, qint64 userId, UserStatus::Value status) {
        return errorOf<csp::SetUserStatusResponse>(client, csp::SetUserStatusRequest(nextId(), userId, UserStatus(status)));
    };
    // Administrators cannot suspend themselves.
    EXPECT_FALSE(setStatus(admin.get(), adminId, UserStatus::Suspended).isEmpty());
    EXPECT_FALSE(setStatus(admin.get(), bobId, UserStatus::Active).isEmpty()) << "Active to Active";

    // From here bob goes from Active to Suspended, to DeletionInProgress, back to Suspended and
    // then to Active. The one shortcut tried, from DeletionInProgress to Active, is refused.
    EXPECT_TRUE(setStatus(admin.get(), bobId, UserStatus::Suspended).isEmpty());
    // Suspending ends the session that is already open, besides blocking new logins.
    EXPECT_TRUE(bob->waitForDisconnected());
    EXPECT_TRUE(toldToSync(alice.get()));
    EXPECT_EQ(loginAs(QStringLiteral("bob"), server.password())->status(), LoginResponseStatus::AccountIsNotActiveError);

    EXPECT_TRUE(setStatus(admin.get(), bobId, UserStatus::DeletionInProgress).isEmpty());
    EXPECT_FALSE(setStatus(admin.get(), bobId, UserStatus::Active).isEmpty()) << "not straight back to Active";
    // The password is right, yet the status decides the answer, just as it did while he was
    // suspended.
    EXPECT_EQ(loginAs(QStringLiteral("bob"), server.password())->status(), LoginResponseStatus::AccountIsNotActiveError);
    // A profile of an account being deleted stays as it is, even for an administrator.
    EXPECT_FALSE(errorOf<csp::SetUserProfileFieldsResponse>(admin.get(), csp::SetUserProfileFieldsRequest(nextId(), bobId, UserProperties())).isEmpty());

    EXPECT_TRUE(setStatus(admin.get(), bobId, UserStatus::Suspended).isEmpty());
    EXPECT_TRUE(setStatus(admin.get(), bobId, UserStatus::Active).isEmpty());
    // Active is stored as 0.
    EXPECT_EQ(column(bobId, "status").toInt(), 0);
    // The same password works again, so the way through the statuses has left it untouched.
    EXPECT_EQ(loginAs(QStringLiteral("bob"), server.password())->status(), LoginResponseStatus::Success);
}

TEST_F(UserUpdateTest, AnAdministratorChangesTheRoleOfOthersOnly)
{
    // Administrators cannot take the role from themselves.
    EXPECT_FALSE(errorOf<csp::SetUserAdminRoleResponse>(admin.get(), csp::SetUserAdminRoleRequest(nextId(), adminId, false)).isEmpty());
    // Alice's session was opened before this change, and she renames bob below without logging in
    // again, so the role must take effect in an open session.
    EXPECT_TRUE(errorOf<csp::SetUserAdminRoleResponse>(admin.get(), csp::SetUserAdminRoleRequest(nextId(), aliceId, true)).isEmpty());
    EXPECT_EQ(column(aliceId, "is_administrator").toInt(), 1);
    EXPECT_TRUE(toldToSync(alice.get()));
    // The new administrator acts as one at once.
    EXPECT_TRUE(errorOf<csp::SetUserNameResponse>(alice.get(), csp::SetUserNameRequest(nextId(), bobId, QStringLiteral("robert"))).isEmpty());
}

TEST_F(UserUpdateTest, ProfilesAreTheirOwnersButPermissionsAndFlagsAreTheAdministrators)
{
    // Starts from the stored properties so that only the first name differs. A fresh
    // UserProperties could also differ in fields that bob may not change.
    UserProperties mine = properties(bobId);
    mine.setFirstName(QStringLiteral("Robert"));
    EXPECT_TRUE(errorOf<csp::SetUserProfileFieldsResponse>(bob.get(), csp::SetUserProfileFieldsRequest(nextId(), bobId, mine)).isEmpty());
    EXPECT_EQ(properties(bobId).firstName(), QStringLiteral("Robert"));
    EXPECT_TRUE(toldToSync(alice.get()));

    struct Case
    {
        const char *name;
        std::function<void(UserProperties *)> change;
    };
    // Each case changes one property that belongs to the administrator, although it travels in the
    // same request as the profile.
    const Case cases[] = {
        {"personal permissions", [](UserProperties *p) { p->setPersonalGlobalPermissions(GlobalPermissions::allGranted()); }},
        {"forced flag", [](UserProperties *p) { p->setUserForcedToChangeItsPassword(true); }},
        {"directory flag", [](UserProperties *p) { p->setUserFromDirectoryServer(true); }},
    };
    for (const Case &c : cases) {
        // Read again in each round, because the administrator's request has stored the previous
        // change. The new copy thus differs from the row only by this round's change.
        UserProperties changed = properties(bobId);
        c.change(&changed);
        // Bob must ask first: once the administrator's identical request is stored, bob's would no
        // longer change anything and could not show the refusal.
        EXPECT_FALSE(errorOf<csp::SetUserProfileFieldsResponse>(bob.get(), csp::SetUserProfileFieldsRequest(nextId(), bobId, changed)).isEmpty()) << c.name;
        EXPECT_TRUE(errorOf<csp::SetUserProfileFieldsResponse>(admin.get(), csp::SetUserProfileFieldsRequest(nextId(), bobId, changed)).isEmpty()) << c.name;
    }
}

TEST_F(UserUpdateTest, ATokenIsReturnedOnceAndOnlyItsHashKept)
{
    // The administrator renews the token of another account, here bob's.
    const auto first = ask<csp::RenewWebApiAccessTokenResponse>(admin.get(), csp::RenewWebApiAccessTokenRequest(nextId(), bobId, -1));
    ASSERT_TRUE(first);
    ASSERT_EQ(first->webApiAccessToken().size(), 32);
    // The column holds the raw SHA-256 digest of the token's bytes, not the token and not a hex
    // text.
    EXPECT_EQ(column(bobId, "web_api_token_hash").toByteArray(),
              QCryptographicHash::hash(first->webApiAccessToken(), QCryptographicHash::Sha256));

    // His own, while he may; the old token's hash is gone.
    const auto own = ask<csp::RenewWebApiAccessTokenResponse>(bob.get(), csp::RenewWebApiAccessTokenRequest(nextId(), bobId, -1));
    ASSERT_TRUE(own);
    ASSERT_EQ(own->webApiAccessToken().size(), 32);
    EXPECT_NE(own->webApiAccessToken(), first->webApiAccessToken());
    // There is one hash column per user, so storing the new hash overwrites that of the
    // administrator's token.
    EXPECT_EQ(column(bobId, "web_api_token_hash").toByteArray(),
              QCryptographicHash::hash(own->webApiAccessToken(), QCryptographicHash::Sha256));

    // Renewing needs the right to change the password as well.
    for (const GlobalPermissionKey key : {GlobalPermissionKey::CanRenewWebApiAccessToken, GlobalPermissionKey::CanChangePassword}) {
        // Both rights go back to Inherited before one is denied. Without this the second round
        // would run with both denied and would not show that CanChangePassword alone is enough to
        // refuse.
        setPersonal(bobId, GlobalPermissionKey::CanRenewWebApiAccessToken, PermissionState::Inherited);
        setPersonal(bobId, GlobalPermissionKey::CanChangePassword, PermissionState::Inherited);
        setPersonal(bobId, key, PermissionState::Denied);
        const auto refused = ask<csp::RenewWebApiAccessTokenResponse>(bob.get(), csp::RenewWebApiAccessTokenRequest(nextId(), bobId, -1));
        ASSERT_TRUE(refused);
        // The refusal arrives as an ordinary answer with an empty token.
        EXPECT_TRUE(refused->webApiAccessToken().isEmpty());
    }
}

} // namespace
