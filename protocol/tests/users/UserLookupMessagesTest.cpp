/*
 * Checks the messages that fetch users by id and search them by phrase. The answer to an id
 * request holds a UserSet, sorted and free of repeats, whereas a search answer holds a UserList in
 * received order; both carry the users as one ByteArray. Besides round trips and refused lists,
 * the tests make sure that password hashes stay out of the log when users cannot be read.
 */
#include "UserMessagesTestSupport.h"

#include "serializers/UserSerializer.h"
#include "user/UsersByUserIdsRequest.h"
#include "user/UsersByUserIdsResponse.h"
#include "user/search/SearchUserRequest.h"
#include "user/search/SearchUserResponse.h"

using namespace client_server_protocol;
using namespace users_test;
using client_server_protocol_impl::UserSerializer;

namespace {

// Derives the varying fields from the id, so two calls with the same id give equal users. For 4
// the result has user4, First4, true, 1004 and 2004; for 9 the flag is false, so both values
// occur.
User user(qint64 id)
{
    UserProperties properties;
    properties.setFirstName(QStringLiteral("First%1").arg(id));
    return User(id, QStringLiteral("user%1").arg(id), QStringLiteral("pbkdf2$hash-of-%1").arg(id), UserStatus::Active,
                id % 2 == 0, properties, 1000 + id, 2000 + id);
}

// Serializes a plain list, so a test can put repeats on the wire, which a UserSet could not hold.
QByteArray usersBytes(const QList<User> &users)
{
    return UserSerializer::toByteArray(users);
}

const QString kNoError = QStringLiteral("m_error=ResponseError[m_errorCode=0, m_errorText=]");

TEST(UserLookupMessages, RoundTrip)
{
    // Sets print their ids sorted, so {12, 3, 7} becomes {3,7,12}. A search answer prints a count
    // in which the repeated user 9 is included, giving 3. The spaces around the phrase must
    // survive.
    const RoundTripCase cases[] = {
        {"users by ids", make<UsersByUserIdsRequest>(7, FlatSet<qint64>{12, 3, 7}), 99,
         "UsersByUserIdsRequest[requestId()=7, m_userIds={3,7,12}]"},
        {"no ids", make<UsersByUserIdsRequest>(8, FlatSet<qint64>{}), 99,
         "UsersByUserIdsRequest[requestId()=8, m_userIds={}]"},
        {"users", make<UsersByUserIdsResponse>(7, UserSet({user(9), user(4)})), 100,
         "UsersByUserIdsResponse[m_requestId=7, " + kNoError + ", m_users=QString UserSet[4, 9]]"},
        {"no users", make<UsersByUserIdsResponse>(8, UserSet()), 100,
         "UsersByUserIdsResponse[m_requestId=8, " + kNoError + ", m_users=QString UserSet[]]"},
        {"search", make<SearchUserRequest>(9, QStringLiteral("  ann lee ")), 206,
         "SearchUserRequest[m_searchPhrase=  ann lee ]"},
        {"found", make<SearchUserResponse>(9, UserList({user(9), user(4), user(9)})), 207,
         "SearchUserResponse[m_requestId=9, " + kNoError + ", m_foundUsers.size()=3]"},
        {"nothing found", make<SearchUserResponse>(10, UserList()), 207,
         "SearchUserResponse[m_requestId=10, " + kNoError + ", m_foundUsers.size()=0]"},
    };
    for (const RoundTripCase &c : cases)
        expectRoundTrip(c);
}

TEST(UserLookupMessages, SetsAndListsKeepTheirRules)
{
    EXPECT_EQ(UsersByUserIdsRequest().toString(), "UsersByUserIdsRequest[Null]");
    // The repeated 7 is dropped, and the String after the id list is ignored.
    EXPECT_EQ(UsersByUserIdsRequest::fromArgs(Args().i32(1).i64s({7, 3, 7}).str("extra")).userIds(),
              (FlatSet<qint64>{3, 7}));

    // A set on the wire: ascending, one user per id, the password hash kept.
    const UsersByUserIdsResponse set
        = UsersByUserIdsResponse::fromArgs(Args().i32(2).bytes(usersBytes({user(9), user(4), user(9)})).i64(1));
    // Three users went in and two remain. The ASSERT ends the test on a wrong size, before the
    // at() calls.
    ASSERT_EQ(set.users().size(), 2);
    EXPECT_EQ(set.users().at(0), user(4));
    EXPECT_EQ(set.users().at(1), user(9));

    // An empty ByteArray means no users and is not a failed read; the writer produces the same
    // form.
    const UsersByUserIdsResponse empty = UsersByUserIdsResponse::fromArgs(Args().i32(3).bytes(QByteArray()));
    EXPECT_FALSE(empty.isNull());
    EXPECT_TRUE(empty.users().isEmpty());
    EXPECT_EQ(UsersByUserIdsResponse(3, UserSet()).toArgs(), ArgList(Args().i32(3).bytes(QByteArray())));

    // A list on the wire: order and repeats as received.
    const SearchUserResponse list
        = SearchUserResponse::fromArgs(Args().i32(4).bytes(usersBytes({user(9), user(4), user(9)})).b(true));
    EXPECT_FALSE(list.isNull());
    EXPECT_EQ(list.foundUsers(), UserList({user(9), user(4), user(9)}));

    EXPECT_EQ(SearchUserRequest::fromArgs(Args().i32(5).str(" x ").i32(0)).searchPhrase(), " x ");
}

TEST(UserLookupMessages, RejectsMalformedArguments)
{
    // Serialized lists can be joined end to end. Here a valid user is followed by an entry that
    // starts with a String where the qint64 id belongs, so the failure comes from the second
    // entry.
    const QByteArray badSecondUser
        = usersBytes({user(4)}) + ArgList(Args().bytes(ArgList(Args().str("x")).data())).data();
    // Messages that carry users log types and sizes without the values.
    const auto listOfSize = [](const QByteArray &bytes) {
        return wrongArgs(QStringLiteral("[Int32, ByteArray(%1)]").arg(bytes.size()));
    };
    const QByteArray notAList("\xff\x01", 2);
    // A well-formed list whose element has the wrong type, unlike notAList, which cannot be parsed
    // at all.
    const QByteArray int64Element = ArgList(Args().i64(4)).data();
    // The decoder logs its line before the reader's own, so the order of the expected texts
    // matters. The hash of user 4 is in the input and 16 characters long: the log may say
    // String(16) but must not show the text.
    const MalformedCase cases[] = {
        {"ids as Int64", readerOf<UsersByUserIdsRequest>(), Args().i32(1).i64(3),
         {wrongArgs("ArgList[Int32:1, Int64:3]")}},
        {"users as text", readerOf<UsersByUserIdsResponse>(), Args().i32(1).str("pbkdf2$hash-of-4"),
         {wrongArgs("[Int32, String(16)]")}, {"pbkdf2$hash-of-4"}},
        {"second user does not decode", readerOf<UsersByUserIdsResponse>(), Args().i32(1).bytes(badSecondUser),
         {quoted("Cannot read qint64 by index 0"), listOfSize(badSecondUser)},
         {"pbkdf2$hash-of-4"}},
        {"users bytes are no list", readerOf<UsersByUserIdsResponse>(), Args().i32(1).bytes(notAList),
         {quoted("Cannot create ArgList from QByteArray"), wrongArgs("[Int32, ByteArray(2)]")}},
        {"phrase as bytes", readerOf<SearchUserRequest>(), Args().i32(1).bytes("abc"),
         {wrongArgs("ArgList[Int32:1, ByteArray(3)[97, 98, 99]]")}},
        {"phrase missing", readerOf<SearchUserRequest>(), Args().i32(1), {wrongArgs("ArgList[Int32:1]")}},
        {"found user no ByteArray", readerOf<SearchUserResponse>(), Args().i32(1).bytes(int64Element),
         {quoted("Cannot read QByteArray by index 0"), listOfSize(int64Element)}},
        {"found user does not decode", readerOf<SearchUserResponse>(), Args().i32(1).bytes(badSecondUser),
         {quoted("Cannot read qint64 by index 0"), listOfSize(badSecondUser)},
         {"pbkdf2$hash-of-4"}},
        {"search answer id as Int64", readerOf<SearchUserResponse>(), Args().i64(1).bytes(QByteArray()),
         {wrongArgs("[Int64, ByteArray(0)]")}},
    };
    for (const MalformedCase &c : cases)
        expectRejected(c);
}

} // namespace
