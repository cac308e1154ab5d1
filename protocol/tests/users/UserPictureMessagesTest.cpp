/*
 * Checks the messages that carry user pictures, thumbnails and their checksums. Round trips
 * compare debug text, type id and arguments; further tests cover null texts, compression, optional
 * elements, out-of-range statuses and thumbnail counts. The same 1000-byte image serves as picture
 * data, as a thumbnail and inside a picture that cannot be parsed, so sizes and byte previews in
 * the expected texts depend on it.
 */
#include "UserMessagesTestSupport.h"

#include "serializers/UserPictureSerializer.h"
#include "user_picture/SetUserPictureRequest.h"
#include "user_picture/UserPictureChangedEvent.h"
#include "user_picture/UserPictureRequest.h"
#include "user_picture/UserPictureResponse.h"
#include "user_picture/UserPicturesChecksumRequest.h"
#include "user_picture/UserPicturesChecksumResponse.h"
#include "user_picture/UserThumbnailsRequest.h"
#include "user_picture/UserThumbnailsResponse.h"

#include <climits>

using namespace client_server_protocol;
using namespace users_test;
using client_server_protocol_impl::UserPictureSerializer;

namespace {

// 4 + 996 = 1000 bytes, the size expected in the SetUserPictureRequest text. The filler 0x11 is 17
// in decimal, which is why byte previews in the rejection cases end in 17, 17, 17.
const QByteArray kJpeg = QByteArray("\xff\xd8\xff\xe0", 4) + QByteArray(996, '\x11');
// The last two values differ by 500, so exchanging them would not go unnoticed in a comparison
// with this picture.
const UserPicture kPicture(5, kJpeg, UserPictureProperties(), 1700000000000, 1700000000500);
const QString kNoError = QStringLiteral("m_error=ResponseError[m_errorCode=0, m_errorText=]");

// Builds the text of a successful answer. The rest follows the error directly, so it must bring
// its own leading comma and space.
QString responseText(const char *className, int requestId, const QString &rest)
{
    return QString::fromLatin1(className) + "[m_requestId=" + QString::number(requestId) + ", " + kNoError + rest
        + "]";
}

TEST(UserPictureMessages, RoundTrip)
{
    const QMap<qint64, QByteArray> thumbnails{{9, QByteArray("bb")}, {3, QByteArray("a")}};
    // Checksums print as hex, so the bytes 01 and ab give 01ab. A null UserPicture is a legal
    // payload: the StatusNotFound answer and the removal event must still arrive as messages that
    // are not null. Thumbnail answers tolerate a trailing element because their count says how
    // many pairs belong to them.
    const RoundTripCase cases[] = {
        {"checksums", make<UserPicturesChecksumRequest>(1), 17, "UserPicturesChecksumRequest[requestId()=1]"},
        {"checksums answer", make<UserPicturesChecksumResponse>(1, QByteArray("\x01\xab", 2), QByteArray("\xff", 1)),
         18,
         responseText("UserPicturesChecksumResponse", 1,
                      ", m_byMutualRoomsUserPicturesChecksum=01ab, m_allUserPicturesChecksum=ff")},
        {"picture", make<UserPictureRequest>(2, 5, 1700000000000), 19,
         "UserPictureRequest[requestId()=2, m_userId=5, m_userPictureLastModifiedUtcMillis=1700000000000]"},
        {"picture answer", make<UserPictureResponse>(2, UserPictureResponse::CreatedOrUpdated, 5, kPicture), 20,
         responseText("UserPictureResponse", 2,
                      ", displayName(m_status)=CreatedOrUpdated, m_userId=5, m_userPicture=" + kPicture.toString())},
        {"no picture", make<UserPictureResponse>(3, UserPictureResponse::StatusNotFound, 5, UserPicture()), 20,
         responseText("UserPictureResponse", 3,
                      ", displayName(m_status)=StatusNotFound, m_userId=5, m_userPicture=" + UserPicture().toString())},
        {"set picture", make<SetUserPictureRequest>(4, 5, kJpeg, UserPictureProperties()), 176,
         "SetUserPictureRequest[m_userId=5, m_userPictureData.size()=1000, m_userPictureProperties="
             + UserPictureProperties().toString() + "]"},
        {"picture set", make<SetUserPictureResponse>(4, ResponseError()), 177,
         responseText("SetUserPictureResponse", 4, QString())},
        {"picture changed", make<UserPictureChangedEvent>(kPicture), 132,
         "UserPictureChangedEvent[m_userPicture=" + kPicture.toString() + "]"},
        {"picture removed", make<UserPictureChangedEvent>(UserPicture()), 132,
         "UserPictureChangedEvent[m_userPicture=" + UserPicture().toString() + "]"},
        {"thumbnails", make<UserThumbnailsRequest>(5, FlatSet<qint64>{5, 3}), 208,
         "UserThumbnailsRequest[m_userIds.size()=2]"},
        {"thumbnails answer", make<UserThumbnailsResponse>(5, thumbnails), 209,
         responseText("UserThumbnailsResponse", 5, ", m_userThumbnails.count()=2")},
        {"no thumbnails", make<UserThumbnailsResponse>(6, QMap<qint64, QByteArray>()), 209,
         responseText("UserThumbnailsResponse", 6, ", m_userThumbnails.count()=0")},
    };
    for (const RoundTripCase &c : cases)
        expectRoundTrip(c);
}

TEST(UserPictureMessages, NullDebugTexts)
{
    struct Case
    {
        const char *name;
        QString text;
        QString expected;
    };
    // The null UserThumbnailsRequest has no Null form either, so its text is the same as for a
    // valid request without ids.
    const Case cases[] = {
        {"checksums", UserPicturesChecksumRequest().toString(), "UserPicturesChecksumRequest[Null]"},
        {"picture", UserPictureRequest().toString(), "UserPictureRequest[Null]"},
        {"picture changed", UserPictureChangedEvent().toString(), "UserPictureChangedEvent[Null]"},
        // No null entry: the null request shows its members.
        {"set picture", SetUserPictureRequest().toString(),
         "SetUserPictureRequest[m_userId=0, m_userPictureData.size()=0, m_userPictureProperties="
             + UserPictureProperties().toString() + "]"},
        {"thumbnails", UserThumbnailsRequest().toString(), "UserThumbnailsRequest[m_userIds.size()=0]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, c.expected);
    }
}

TEST(UserPictureMessages, PictureEnvelopesAreNeverCompressed)
{
    // Each message holds the full kJpeg, whose 996 equal bytes would shrink well. If one were
    // compressed, the output for true would differ from the output for false.
    const QList<std::shared_ptr<NetworkMessage>> large{
        make<UserPictureResponse>(1, UserPictureResponse::CreatedOrUpdated, 5, kPicture),
        make<UserPictureChangedEvent>(kPicture),
        make<SetUserPictureRequest>(1, 5, kJpeg, UserPictureProperties()),
        make<UserThumbnailsResponse>(1, QMap<qint64, QByteArray>{{5, kJpeg}}),
    };
    // On failure the debug text tells which message class was at fault, since the loop has no case
    // names.
    for (const auto &message : large)
        EXPECT_EQ(message->toByteArray(true), message->toByteArray(false)) << message->toString().toStdString();
}

TEST(UserPictureMessages, OptionalAndLenientElements)
{
    // The second checksum may be absent and then reads as empty. If present it must be a
    // ByteArray: the rejection table has a String in its place.
    const UserPicturesChecksumResponse older
        = UserPicturesChecksumResponse::fromArgs(Args().i32(1).bytes(QByteArray("\x01", 1)));
    EXPECT_FALSE(older.isNull());
    EXPECT_EQ(older.byMutualRoomsUserPicturesChecksum(), QByteArray("\x01", 1));
    EXPECT_TRUE(older.allUserPicturesChecksum().isEmpty());

    // The properties element has to exist, since three elements are refused below, yet content
    // such as this plain text does not make the request null.
    const SetUserPictureRequest withProperties
        = SetUserPictureRequest::fromArgs(Args().i32(2).i64(5).bytes(kJpeg).bytes("ignored"));
    EXPECT_FALSE(withProperties.isNull());
    EXPECT_EQ(withProperties.userPictureData(), kJpeg);

    const UserThumbnailsRequest thumbnails = UserThumbnailsRequest::fromArgs(Args().i32(3).i64s({5, 3, 5}));
    EXPECT_EQ(thumbnails.userIds(), (FlatSet<qint64>{3, 5}));
}

// When status and picture are both bad, as in one of the rejection cases, the log has the
// picture's failure and no line about the status.
TEST(UserPictureMessages, StatusIsCheckedAfterThePicture)
{
    const QByteArray picture = UserPictureSerializer::toByteArray(kPicture);
    // Neither value belongs to the enum. The reader falls back to StatusNotModified, logs one
    // critical line and keeps the message with its picture.
    for (const signed char status : {7, -1}) {
        // A fresh capture for each status keeps the line logged for 7 out of the comparison for
        // -1.
        testkit::LogCapture log;
        const UserPictureResponse response
            = UserPictureResponse::fromArgs(Args().i32(1).i8(status).i64(5).bytes(picture));
        EXPECT_FALSE(response.isNull());
        EXPECT_EQ(response.status(), UserPictureResponse::StatusNotModified);
        EXPECT_EQ(response.userPicture().imageData(), kJpeg);
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{"Unexpected statusValue: " + QString::number(status)});
    }

    // Status 0 is StatusNotFound, and an empty ByteArray reads as a null picture, not as a parse
    // failure.
    const UserPictureResponse notFound = UserPictureResponse::fromArgs(Args().i32(1).i8(0).i64(5).bytes(QByteArray()));
    EXPECT_FALSE(notFound.isNull());
    EXPECT_EQ(notFound.status(), UserPictureResponse::StatusNotFound);
    EXPECT_TRUE(notFound.userPicture().isNull());

    // A default-constructed answer also holds StatusNotModified, so the status alone does not tell
    // a null message from one whose status was unknown.
    const UserPictureResponse null;
    EXPECT_EQ(null.status(), UserPictureResponse::StatusNotModified);
    EXPECT_EQ(null.toString(), "UserPictureResponse[Null, displayName(m_status)=StatusNotModified, m_userId=0, "
                               "m_userPicture="
                                   + UserPicture().toString() + "]");

    testkit::LogCapture log;
    // Outside the enum, displayName returns the number as text and logs it as critical.
    EXPECT_EQ(UserPictureResponse::displayName(UserPictureResponse::Status(5)), "5");
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{"Unexpected status: 5"});
}

TEST(UserPictureMessages, ThumbnailCountRules)
{
    // A negative count acts as zero: the pair and the String after it are ignored, and the message
    // stays valid.
    const UserThumbnailsResponse negative
        = UserThumbnailsResponse::fromArgs(Args().i32(1).i32(-3).i64(5).bytes("x").str("more"));
    EXPECT_FALSE(negative.isNull());
    EXPECT_TRUE(negative.userThumbnails().isEmpty());

    // Both pairs count towards the 2, but they share user 5, so the map ends up with one entry and
    // the later value wins.
    const UserThumbnailsResponse repeated
        = UserThumbnailsResponse::fromArgs(Args().i32(1).i32(2).i64(5).bytes("first").i64(5).bytes("second"));
    EXPECT_EQ(repeated.userThumbnails(), (QMap<qint64, QByteArray>{{5, QByteArray("second")}}));
}

TEST(UserPictureMessages, RejectsMalformedArguments)
{
    // Holds an id and image data but no third element, so parsing fails at index 2.
    const QByteArray badPicture = ArgList(Args().i64(5).bytes(kJpeg)).data();
    // The size is taken from the encoded bytes; the cases append a preview of the first three and
    // last three bytes.
    const QString badPictureText = "ByteArray(" + QString::number(badPicture.size()) + ")";
    // A count of 2 needs 2 + 2 * 2 = 6 elements, and the list has 4. INT_MAX tests the same rule
    // at the limit: twice that value does not fit in an int, so the length check must not rest on
    // a 32-bit product. Where a picture fails to parse, the parser's line comes before the
    // reader's.
    const MalformedCase cases[] = {
        {"checksum request empty", readerOf<UserPicturesChecksumRequest>(), Args(), {wrongArgs("ArgList[]")}},
        {"all checksum as text", readerOf<UserPicturesChecksumResponse>(), Args().i32(1).bytes("").str("ff"),
         {wrongArgs("ArgList[Int32:1, ByteArray(0)[], String[ff]]")}},
        {"checksum missing", readerOf<UserPicturesChecksumResponse>(), Args().i32(1), {wrongArgs("ArgList[Int32:1]")}},
        {"time as Int32", readerOf<UserPictureRequest>(), Args().i32(1).i64(5).i32(0),
         {wrongArgs("ArgList[Int32:1, Int64:5, Int32:0]")}},
        {"picture does not parse", readerOf<UserPictureResponse>(), Args().i32(1).i8(2).i64(5).bytes(badPicture),
         {quoted("Cannot read QByteArray by index 2"),
          wrongArgs("ArgList[Int32:1, Int8:2, Int64:5, " + badPictureText + "[8, 5, 0 .. 17, 17, 17]]")}},
        {"bad status and picture", readerOf<UserPictureResponse>(), Args().i32(1).i8(7).i64(5).bytes(badPicture),
         {quoted("Cannot read QByteArray by index 2"),
          wrongArgs("ArgList[Int32:1, Int8:7, Int64:5, " + badPictureText + "[8, 5, 0 .. 17, 17, 17]]")}},
        {"status as Int32", readerOf<UserPictureResponse>(), Args().i32(1).i32(2).i64(5).bytes(QByteArray()),
         {wrongArgs("ArgList[Int32:1, Int32:2, Int64:5, ByteArray(0)[]]")}},
        {"properties missing", readerOf<SetUserPictureRequest>(), Args().i32(1).i64(5).bytes("ab"),
         {wrongArgs("ArgList[Int32:1, Int64:5, ByteArray(2)[97, 98]]")}},
        {"set picture answer id as Int64", readerOf<SetUserPictureResponse>(), Args().i64(1).bytes(QByteArray()),
         {wrongArgs("ArgList[Int64:1, ByteArray(0)[]]")}},
        {"changed picture does not parse", readerOf<UserPictureChangedEvent>(), Args().bytes(badPicture),
         {quoted("Cannot read QByteArray by index 2"),
          wrongArgs("ArgList[" + badPictureText + "[8, 5, 0 .. 17, 17, 17]]")}},
        {"thumbnail ids as Int64", readerOf<UserThumbnailsRequest>(), Args().i32(1).i64(5),
         {wrongArgs("ArgList[Int32:1, Int64:5]")}},
        {"count 2 with one pair", readerOf<UserThumbnailsResponse>(), Args().i32(1).i32(2).i64(5).bytes("x"),
         {wrongArgs("ArgList[Int32:1, Int32:2, Int64:5, ByteArray(1)[120]]")}},
        {"count INT_MAX with one pair", readerOf<UserThumbnailsResponse>(),
         Args().i32(1).i32(INT_MAX).i64(5).bytes("x"),
         {wrongArgs("ArgList[Int32:1, Int32:2147483647, Int64:5, ByteArray(1)[120]]")}},
        {"thumbnail user id as Int32", readerOf<UserThumbnailsResponse>(), Args().i32(1).i32(1).i32(5).bytes("x"),
         {wrongArgs("ArgList[Int32:1, Int32:1, Int32:5, ByteArray(1)[120]]")}},
        {"count missing", readerOf<UserThumbnailsResponse>(), Args().i32(1), {wrongArgs("ArgList[Int32:1]")}},
    };
    for (const MalformedCase &c : cases)
        expectRejected(c);
}

} // namespace
