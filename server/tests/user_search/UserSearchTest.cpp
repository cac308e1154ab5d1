// Searching the organisation's users and fetching their small pictures.

#include "UserList.h"
#include "core/Request.h"
#include "user/search/SearchUserRequest.h"
#include "user/search/SearchUserResponse.h"
#include "user_picture/SetUserPictureRequest.h"
#include "user_picture/UserThumbnailsRequest.h"
#include "user_picture/UserThumbnailsResponse.h"

#include "testkit/ProtocolClient.h"
#include "testkit/ServerFixture.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace csp = client_server_protocol;
using testkit::ServerFixture;

namespace {

// GoogleTest builds a new fixture object for each test, so each one starts with its own server
// member.
class UserSearchTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test talks to a server that
    // did not start.
    void SetUp() override { ASSERT_TRUE(server.isRunning()) << server.errorText().toStdString(); }

    // Reads the id straight from the user table; -1 means that no row has this name.
    qint64 userId(const QString &name)
    {
        const auto rows = server.querySql(QStringLiteral("SELECT id FROM user WHERE name = '%1'").arg(name));
        return rows.isEmpty() ? -1 : rows.first().first().toLongLong();
    }

    // The names found for the phrase, in the answer's order; checks that no hash travels.
    QStringList search(testkit::ProtocolClient &client, const QString &phrase)
    {
        client.send(csp::SearchUserRequest(csp::Request::nextRequestId(), phrase));
        const auto response = client.waitFor<csp::SearchUserResponse>();
        EXPECT_TRUE(response);
        QStringList names;
        // EXPECT_TRUE records the failure but goes on, so a missing answer must be caught before
        // it is dereferenced. The empty list may equal the expected names, yet the test has failed
        // by then.
        if (!response)
            return names;
        for (const User &user : response->foundUsers()) {
            EXPECT_TRUE(user.passwordHash().isEmpty()) << user.userName().toStdString();
            names << user.userName();
        }
        return names;
    }

    ServerFixture server;
};

TEST_F(UserSearchTest, FindsByPartOfTheNameWithoutRegardToCase)
{
    auto alice = server.loggedInClient(QString::fromLatin1(ServerFixture::UserAlice));
    ASSERT_TRUE(alice);
    struct Case
    {
        const char *phrase;
        QStringList names;
    };
    // "ARO" must match inside "carol", so the phrase is neither a prefix nor bound to its letter
    // case. "%" and "_" are wildcards of SQL's LIKE; finding nobody shows that they are not
    // applied as such.
    const Case cases[] = {
        {"bob", {"bob"}},
        {"BO", {"bob"}},
        {"ARO", {"carol"}},
        {"alice", {"alice"}}, // the server leaves the searcher in; the client drops it
        {"nobody-is-called-this", {}},
        {"", {}},
        {"%", {}},
        {"_", {}},
    };
    for (const Case &c : cases) {
        // Adds the phrase to failures reported inside search(), which would otherwise not tell the
        // case.
        SCOPED_TRACE(c.phrase);
        EXPECT_EQ(search(*alice, QString::fromLatin1(c.phrase)), c.names);
    }
    EXPECT_EQ(search(*alice, QString(300, QLatin1Char('b'))), QStringList()) << "an over-long phrase finds nothing";
}

TEST_F(UserSearchTest, AtMostFiftyInAStableOrderOverTheWholeOrganisation)
{
    // Sixty users who share no room with anyone.
    QString sql;
    // Padding to two digits gives member00 to member59, so ascending names and ascending ids agree
    // for these rows.
    for (int i = 0; i < 60; ++i)
        sql += QStringLiteral("INSERT INTO user (name, password_hash) VALUES ('member%1', 'secret');")
                   .arg(i, 2, 10, QLatin1Char('0'));
    ASSERT_TRUE(server.runSql(sql));
    // The rows go in by SQL and not by a request; bob logs in only after the restart.
    ASSERT_TRUE(server.restart());
    auto bob = server.loggedInClient(QString::fromLatin1(ServerFixture::UserBob));
    ASSERT_TRUE(bob);
    const QStringList first = search(*bob, QStringLiteral("member"));
    // Must be fatal, since first() and last() need a list that is not empty.
    ASSERT_EQ(first.size(), 50);
    EXPECT_EQ(first.first(), QStringLiteral("member00")) << "ascending user id";
    // Fifty names counted from member00 end at member49; member50 to member59 are cut off.
    EXPECT_EQ(first.last(), QStringLiteral("member49"));
    EXPECT_EQ(search(*bob, QStringLiteral("MEMBER")), first);
}

TEST_F(UserSearchTest, ThumbnailsOfTheGivenUsers)
{
    auto alice = server.loggedInClient(QString::fromLatin1(ServerFixture::UserAlice));
    ASSERT_TRUE(alice);
    // The last check expects exactly these bytes back as the thumbnail.
    const QByteArray jpeg = QByteArray::fromHex("ffd8ffe000104a464946");
    alice->send(csp::SetUserPictureRequest(csp::Request::nextRequestId(), alice->userId(), jpeg, UserPictureProperties()));
    // Waiting for the answer puts the upload before bob's request on the other connection.
    ASSERT_TRUE(alice->waitFor<csp::SetUserPictureResponse>());

    auto bob = server.loggedInClient(QString::fromLatin1(ServerFixture::UserBob));
    ASSERT_TRUE(bob);
    // One id with a picture, one of a user without a picture, and one that belongs to nobody.
    bob->send(csp::UserThumbnailsRequest(csp::Request::nextRequestId(),
                                         FlatSet<qint64>({alice->userId(), userId(QStringLiteral("carol")), 987654})));
    const auto response = bob->waitFor<csp::UserThumbnailsResponse>();
    ASSERT_TRUE(response);
    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(response->userThumbnails(), (QMap<qint64, QByteArray>{{alice->userId(), jpeg}}))
        << "users without a picture and unknown ids are left out";
}

} // namespace
