/*
 * Checks the creation of a single user and the import of many. Besides the tables of valid and
 * malformed messages, it tests UserToImport on its own, as a record and as a list of records,
 * because import data is nested: the request holds one byte array, which is a list of byte arrays,
 * each of them an encoded record. The helpers build these layers separately, so that a test can
 * damage one and leave the others intact.
 */
#include "UserMessagesTestSupport.h"

#include "serializers/UserSerializer.h"
#include "user/create/CreateUserRequest.h"
#include "user/create/CreateUserResponse.h"
#include "user/import_users/ImportUsersRequest.h"
#include "user/import_users/ImportUsersResponse.h"
#include "user/import_users/UserToImport.h"

using namespace client_server_protocol;
using namespace users_test;

namespace {

UserProperties properties()
{
    UserProperties p;
    p.setFirstName(QStringLiteral("Ann"));
    p.setLastName(QStringLiteral("Lee"));
    p.setEmailAddress(QStringLiteral("ann@example.org"));
    return p;
}

// Built during static initialization, which works because properties() uses no other
// namespace-scope object.
const User kCreated(41, QStringLiteral("ann"), QStringLiteral("pbkdf2$created-hash"), UserStatus::Active, false,
                    properties(), 1700000000000, 1700000000001);

UserToImport importRecord(const QString &name, const QString &password)
{
    // The rooms are given out of order on purpose: the set sorts them, and the text shows {2,5}.
    return UserToImport(name, password, UserStatus::Suspended, true, properties(), FlatSet<qint64>{5, 2},
                        FlatSet<qint64>{});
}

// The seven elements of a record, the last ones as given.
ArgList recordArgs(signed char status, const QList<long long> &regular, bool withModeratorRooms = true)
{
    Args args;
    // The order is name, password, status, admin flag, properties, regular rooms, moderator rooms.
    // The status is an Int8, and empty bytes stand for the properties.
    args.str("bob").str("imp0rtPw").i8(status).b(false).bytes(QByteArray()).i64s(regular);
    // Leaving this out gives six elements, a record that is a readable list but still too short.
    if (withModeratorRooms)
        args.i64s({});
    return args;
}

// Wraps the records without looking at them, so bytes that are no record can be placed in an
// otherwise valid list.
QByteArray listOf(const QList<QByteArray> &records)
{
    Args args;
    for (const QByteArray &record : records)
        args.bytes(record);
    return ArgList(args).data();
}

const QString kNoError = QStringLiteral("m_error=ResponseError[m_errorCode=0, m_errorText=]");

TEST(UserCreationMessages, RoundTrip)
{
    // Nested users and properties are compared through their own toString(), so their format is
    // not fixed here. The import text gives just the number of records, and a null record counts:
    // two real ones and a null one make 3.
    const RoundTripCase cases[] = {
        {"create", make<CreateUserRequest>(7, QStringLiteral("ann"), QStringLiteral("S3cret!"), properties()), 90,
         "CreateUserRequest[m_userName=ann, m_password.length()=7, m_userProperties=" + properties().toString()
             + "]"},
        {"created", make<CreateUserResponse>(7, ResponseError(), kCreated), 91,
         "CreateUserResponse[m_requestId=7, " + kNoError + ", m_createdUser=" + kCreated.toString() + "]"},
        {"not created", make<CreateUserResponse>(8, ResponseError(QStringLiteral("Name taken")), User()), 91,
         "CreateUserResponse[m_requestId=8, m_error=ResponseError[m_errorCode=1, m_errorText=Name taken], "
         "m_createdUser="
             + User().toString() + "]"},
        {"import", make<ImportUsersRequest>(9, QList<UserToImport>{importRecord("a", "pw1"), UserToImport(),
                                                                   importRecord("b", "pw2")}),
         362, "ImportUsersRequest[m_usersToImport.size()=3]"},
        {"import nothing", make<ImportUsersRequest>(10, QList<UserToImport>{}), 362,
         "ImportUsersRequest[m_usersToImport.size()=0]"},
        {"imported", make<ImportUsersResponse>(9, ResponseError()), 363,
         "ImportUsersResponse[m_requestId=9, " + kNoError + "]"},
    };
    for (const RoundTripCase &c : cases)
        expectRoundTrip(c);
}

TEST(UserCreationMessages, CreateRequestReadsPropertiesWithoutCheck)
{
    const UserProperties ofEmptyBytes = UserProperties::fromByteArray(QByteArray());
    // The first list has no properties element and the second has a string in its place. Both are
    // accepted and give the same properties as empty bytes, unlike a missing or wrongly typed name
    // or password, which rejects the request.
    const ArgList lists[] = {Args().i32(3).str("ann").str("pw"), Args().i32(3).str("ann").str("pw").str("x")};
    for (const ArgList &args : lists) {
        const CreateUserRequest request = CreateUserRequest::fromArgs(args);
        EXPECT_FALSE(request.isNull());
        EXPECT_EQ(request.userName(), "ann");
        EXPECT_EQ(request.password(), "pw");
        EXPECT_EQ(request.userProperties(), ofEmptyBytes);
    }
    EXPECT_EQ(CreateUserRequest().toString(), "CreateUserRequest[Null]");
}

TEST(UserCreationMessages, ErrorReplyCarriesNullUser)
{
    const CreateUserResponse sent(4, ResponseError(QStringLiteral("Name taken")), User());
    // Filled beforehand, so that the check for emptiness proves that the getter wrote to it. Index
    // 2 is the user, behind the id and the error.
    QByteArray userBytes("x");
    ASSERT_TRUE(sent.toArgs().getByteArray(2, &userBytes));
    EXPECT_TRUE(userBytes.isEmpty());
    // Empty user bytes mean "no user" and leave the response valid. Bytes that are present but do
    // not decode reject it, as the malformed table shows.
    const CreateUserResponse read = CreateUserResponse::fromArgs(sent.toArgs());
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read.error(), ResponseError(QStringLiteral("Name taken")));
    EXPECT_TRUE(read.createdUser().isNull());
}

TEST(UserCreationMessages, UserToImportRecords)
{
    EXPECT_EQ(UserToImport().toString(), "QString UserToImport[Null]");
    EXPECT_EQ(importRecord("ann", "S3cret!").toString(),
              "QString UserToImport[m_userName=ann, m_password=7, m_userStatus=1, m_isAdmin=true, m_properties="
                  + properties().toString() + ", m_regularInRooms={2,5}, m_moderatorInRooms={}]");

    UserToImport record;
    ASSERT_TRUE(UserToImport::fromByteArray(recordArgs(0, {5, 2, 5}).data(), &record));
    EXPECT_FALSE(record.isNull());
    EXPECT_EQ(record.password(), "imp0rtPw");
    EXPECT_EQ(record.userStatus(), UserStatus::Active);
    EXPECT_EQ(record.regularInRooms(), (FlatSet<qint64>{2, 5}));

    testkit::LogCapture log;
    // An unknown status does not fail the read: 9 is logged and becomes Suspended, so such a user
    // does not come in as active. The record is reused and was Active after the first read, so the
    // new status must come from this one.
    ASSERT_TRUE(UserToImport::fromByteArray(recordArgs(9, {}).data(), &record));
    EXPECT_EQ(record.userStatus(), UserStatus::Suspended);
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{"Unexpected intValue: 9"});
}

TEST(UserCreationMessages, ImportListKeepsNullRecordsInPlace)
{
    const QList<UserToImport> records{importRecord("a", "pw1"), UserToImport(), importRecord("b", "pw2")};
    // A null record is written as an empty element instead of being skipped, so the records behind
    // it keep their index.
    const QByteArray bytes = UserToImport::toByteArray(records);
    ArgList elements;
    ASSERT_TRUE(ArgList::fromByteArray(bytes, &elements));
    ASSERT_EQ(elements.size(), 3);
    QByteArray middle("x");
    ASSERT_TRUE(elements.getByteArray(1, &middle));
    EXPECT_TRUE(middle.isEmpty());

    QList<UserToImport> read;
    ASSERT_TRUE(UserToImport::fromByteArray(bytes, &read));
    ASSERT_EQ(read.size(), 3);
    EXPECT_EQ(read.at(0).toByteArray(), records.at(0).toByteArray());
    EXPECT_TRUE(read.at(1).isNull());
    EXPECT_EQ(read.at(2).userName(), "b");

    // An empty list is written as no bytes at all, and the request reads no bytes back as a valid,
    // empty import.
    EXPECT_TRUE(UserToImport::toByteArray(QList<UserToImport>{}).isEmpty());
    const ImportUsersRequest none = ImportUsersRequest::fromArgs(Args().i32(2).bytes(QByteArray()));
    EXPECT_FALSE(none.isNull());
    EXPECT_TRUE(none.usersToImport().isEmpty());
}

// Garbage is never taken for an empty list.
TEST(UserCreationMessages, ImportListReaderRejectsGarbage)
{
    // A failed read must leave the caller's list as it was. The last two cases start with a good
    // record, so a reader that filled the list as it went would be caught.
    const QList<UserToImport> before{importRecord("kept", "pw")};
    const QByteArray cases[] = {
        QByteArray("\xff\x01", 2),                                              // no list
        ArgList(Args().i64(4)).data(),                                          // an element is no ByteArray
        listOf({recordArgs(0, {}).data(), QByteArray("\xff", 1)}),              // a record is no list
        listOf({recordArgs(0, {}).data(), recordArgs(0, {}, false).data()}),    // a record lacks its last list
    };
    for (const QByteArray &bytes : cases) {
        testkit::LogCapture log;
        QList<UserToImport> list = before;
        EXPECT_FALSE(UserToImport::fromByteArray(bytes, &list));
        ASSERT_EQ(list.size(), 1);
        EXPECT_EQ(list.at(0).userName(), "kept");
        // The list reader fails silently and reports only through its result, so logging is up to
        // its caller.
        EXPECT_TRUE(log.messages().isEmpty());
    }
}

TEST(UserCreationMessages, RejectsMalformedArguments)
{
    // Seven elements, index 0 to 6, so the read of index 7 fails and gives the first of the two
    // log texts expected below.
    const QByteArray userWithoutLastElement
        = ArgList(Args().i64(5).str("ann").str("pbkdf2$hidden-hash").i8(0).b(false).bytes(QByteArray()).i64(1)).data();
    const QByteArray lackingList = listOf({recordArgs(0, {}).data(), recordArgs(0, {}, false).data()});
    const QByteArray notAList("\xff\x01", 2);
    const QByteArray int64Element = ArgList(Args().i64(4)).data();
    // Takes the size from the encoded bytes, so the expected texts do not depend on how long the
    // encoding is.
    const auto bytesOf = [](const QByteArray &b) { return QString::number(b.size()); };
    // Records and users contain passwords and hashes, so these messages report nested data only as
    // ByteArray with its size. "83, 51" are the character codes of "S" and "3", the start of the
    // password, which covers bytes printed as numbers. The import answer holds nothing of the kind
    // and prints its values.
    const MalformedCase cases[] = {
        {"create without password", readerOf<CreateUserRequest>(), Args().i32(1).str("ann"),
         {wrongArgs("[Int32, String(3)]")}},
        {"create password as bytes", readerOf<CreateUserRequest>(), Args().i32(1).str("ann").bytes("S3cret!pw"),
         {wrongArgs("[Int32, String(3), ByteArray(9)]")}, {"S3cret!pw", "83, 51"}},
        {"create name as Int64", readerOf<CreateUserRequest>(), Args().i32(1).i64(2).str("S3cret!pw"),
         {wrongArgs("[Int32, Int64, String(9)]")}, {"S3cret!pw"}},
        {"created user missing", readerOf<CreateUserResponse>(), Args().i32(1).bytes(QByteArray()),
         {wrongArgs("[Int32, ByteArray(0)]")}},
        {"created user does not decode", readerOf<CreateUserResponse>(),
         Args().i32(1).bytes(QByteArray()).bytes(userWithoutLastElement),
         {quoted("Cannot read qint64 by index 7"),
          wrongArgs("[Int32, ByteArray(0), ByteArray(" + bytesOf(userWithoutLastElement) + ")]")},
         {"pbkdf2$hidden-hash"}},
        {"import record lacks a list", readerOf<ImportUsersRequest>(), Args().i32(1).bytes(lackingList),
         {wrongArgs("[Int32, ByteArray(" + bytesOf(lackingList) + ")]")}, {"imp0rtPw"}},
        {"import bytes are no list", readerOf<ImportUsersRequest>(), Args().i32(1).bytes(notAList),
         {wrongArgs("[Int32, ByteArray(2)]")}},
        {"import element no ByteArray", readerOf<ImportUsersRequest>(), Args().i32(1).bytes(int64Element),
         {wrongArgs("[Int32, ByteArray(" + bytesOf(int64Element) + ")]")}},
        {"import records missing", readerOf<ImportUsersRequest>(), Args().i32(1), {wrongArgs("[Int32]")}},
        {"imported error as text", readerOf<ImportUsersResponse>(), Args().i32(1).str("x"),
         {wrongArgs("ArgList[Int32:1, String[x]]")}},
    };
    for (const MalformedCase &c : cases)
        expectRejected(c);
}

} // namespace
