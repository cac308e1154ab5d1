/*
 * Checks the room picture messages against argument lists and texts written out by hand. Args
 * builds a list in the element order of the wire, and the tests compare it with what a message
 * writes, reads or prints. Tables of RoundTrip and Received cases go through checkRoundTrip and
 * checkReceived, while getters, default objects and the status mapping are checked directly. A
 * picture travels as an argument list of its own, packed into one bytes element of the outer
 * message, so a broken picture can make a well-formed outer list fail.
 */
#include "RoomsTestSupport.h"

#include "room_picture/RoomPictureChangedEvent.h"
#include "room_picture/RoomPictureRequest.h"
#include "room_picture/RoomPictureResponse.h"
#include "room_picture/RoomPicturesChecksumRequest.h"
#include "room_picture/RoomPicturesChecksumResponse.h"
#include "room_picture/SetRoomPictureRequest.h"

#include <QCryptographicHash>

using namespace client_server_protocol;
using namespace rooms_test;

namespace {

// RoomPictureResponse and RoomPicturesChecksumResponse print this error part although their
// argument lists carry no error element. MalformedInput even refuses a picture response that has
// one.
const QString kNoError = QStringLiteral("m_error=ResponseError[m_errorCode=0, m_errorText=]");

// The two times differ by 5000 ms, so a reader or writer that exchanged created and modified would
// fail the comparisons. The escape \xe0 ends before the "j" because that is not a hex digit; a
// letter from a to f there would be taken into the escape.
const RoomPicture kPicture(8, QByteArray("\xff\xd8\xff\xe0jpeg"), RoomPictureProperties(), 1700000000000,
                           1700000005000);

// A picture as the peer writes it: room id, image, properties (empty), created, modified.
QByteArray pictureBytes(const RoomPicture &picture)
{
    // The order here is the contract with the reader, which fetches elements by index. The result
    // is the serialized inner list, and callers must wrap it in bytes() to make it a single
    // element of the message.
    return Args()
        .i64(picture.roomId())
        .bytes(picture.imageData())
        .bytes(QByteArray())
        .i64(picture.createdUtcMillis())
        .i64(picture.lastModifiedUtcMillis())
        .list()
        .data();
}

// Builds the text expected from RoomPictureResponse::toString(). The picture part comes from
// RoomPicture::toString() itself, so these tests pin where the picture appears in the text but not
// how it is formatted.
QString pictureResponseText(int requestId, const QString &status, qint64 roomId, const RoomPicture &picture)
{
    // arg() is applied to the first literal only, before the other parts are joined, so a percent
    // sign in the status or picture text can't be taken for a placeholder.
    return QStringLiteral("RoomPictureResponse[m_requestId=%1, ").arg(requestId) + kNoError + ", m_status=" + status +
        ", m_roomId=" + QString::number(roomId) + ", m_roomPicture=" + picture.toString() + "]";
}

} // namespace

// Pairs messages with their type, their exact argument list and their text. The widths matter as
// much as the values: a request id is i32, a room id i64 and a status i8.
TEST(RoomPictureMessagesTest, RoundTrip)
{
    // The digest is 20 bytes on the wire but is printed as 40 hex digits, which the first checksum
    // response case spells out.
    const QByteArray checksum = QCryptographicHash::hash("abc", QCryptographicHash::Sha1);
    // Large enough to stand for a real image. SetRoomPictureRequest prints only its size, 50000,
    // so the content is covered by the argument list and not by the text.
    const QByteArray image(50000, '\x5a');
    // Has no image but keeps its room id and times, so it is written as a full five-element inner
    // list. That differs from RoomPicture(), which the response cases write as an empty bytes
    // element.
    const RoomPicture removed(8, QByteArray(), RoomPictureProperties(), 1700000000000, 1700000009000);

    // The text belongs to the message after it has been read back. A default RoomPictureRequest
    // prints "RoomPictureRequest[Null]" itself (see NullMessages), yet its case expects
    // requestId()=0, roomId()=-1 and a time of 0, the values that were sent. A default response
    // sends status 1, StatusNotModified. ResponseError("Too large") gets error code 1 from the
    // text alone.
    const RoundTrip cases[] = {
        {std::make_shared<RoomPicturesChecksumRequest>(3), NetworkMessageType::RoomPicturesChecksumRequest,
         Args().i32(3), "RoomPicturesChecksumRequest[requestId()=3]"},
        {std::make_shared<RoomPicturesChecksumRequest>(), NetworkMessageType::RoomPicturesChecksumRequest,
         Args().i32(0), "RoomPicturesChecksumRequest[requestId()=0]"},
        {std::make_shared<RoomPicturesChecksumResponse>(3, checksum), NetworkMessageType::RoomPicturesChecksumResponse,
         Args().i32(3).bytes(checksum),
         "RoomPicturesChecksumResponse[m_requestId=3, " + kNoError +
             ", m_roomPicturesChecksum=a9993e364706816aba3e25717850c26c9cd0d89d]"},
        {std::make_shared<RoomPicturesChecksumResponse>(4, QByteArray()),
         NetworkMessageType::RoomPicturesChecksumResponse, Args().i32(4).bytes({}),
         "RoomPicturesChecksumResponse[m_requestId=4, " + kNoError + ", m_roomPicturesChecksum=]"},
        {std::make_shared<RoomPictureRequest>(5, 8, 1700000005000), NetworkMessageType::RoomPictureRequest,
         Args().i32(5).i64(8).i64(1700000005000),
         "RoomPictureRequest[requestId()=5, roomId()=8, roomPictureLastModifiedUtcMillis()=1700000005000]"},
        {std::make_shared<RoomPictureRequest>(6, 9, -1), NetworkMessageType::RoomPictureRequest,
         Args().i32(6).i64(9).i64(-1),
         "RoomPictureRequest[requestId()=6, roomId()=9, roomPictureLastModifiedUtcMillis()=-1]"},
        {std::make_shared<RoomPictureRequest>(), NetworkMessageType::RoomPictureRequest, Args().i32(0).i64(-1).i64(0),
         "RoomPictureRequest[requestId()=0, roomId()=-1, roomPictureLastModifiedUtcMillis()=0]"},
        {std::make_shared<RoomPictureResponse>(7, RoomPictureResponse::CreatedOrUpdated, 8, kPicture),
         NetworkMessageType::RoomPictureResponse, Args().i32(7).i8(2).i64(8).bytes(pictureBytes(kPicture)),
         pictureResponseText(7, "CreatedOrUpdated", 8, kPicture)},
        {std::make_shared<RoomPictureResponse>(8, RoomPictureResponse::StatusNotFound, 9, RoomPicture()),
         NetworkMessageType::RoomPictureResponse, Args().i32(8).i8(0).i64(9).bytes({}),
         pictureResponseText(8, "StatusNotFound", 9, RoomPicture())},
        {std::make_shared<RoomPictureResponse>(9, RoomPictureResponse::StatusNotModified, 8, RoomPicture()),
         NetworkMessageType::RoomPictureResponse, Args().i32(9).i8(1).i64(8).bytes({}),
         pictureResponseText(9, "StatusNotModified", 8, RoomPicture())},
        {std::make_shared<RoomPictureResponse>(), NetworkMessageType::RoomPictureResponse,
         Args().i32(0).i8(1).i64(-1).bytes({}), pictureResponseText(0, "StatusNotModified", -1, RoomPicture())},
        {std::make_shared<SetRoomPictureRequest>(10, 8, image, RoomPictureProperties()),
         NetworkMessageType::SetRoomPictureRequest, Args().i32(10).i64(8).bytes(image).bytes({}),
         "SetRoomPictureRequest[requestId()=10, roomId()=8, roomPictureData().size()=50000, roomPictureProperties()=" +
             RoomPictureProperties().toString() + "]"},
        {std::make_shared<SetRoomPictureRequest>(11, 8, QByteArray(), RoomPictureProperties()),
         NetworkMessageType::SetRoomPictureRequest, Args().i32(11).i64(8).bytes({}).bytes({}),
         "SetRoomPictureRequest[requestId()=11, roomId()=8, roomPictureData().size()=0, roomPictureProperties()=" +
             RoomPictureProperties().toString() + "]"},
        {std::make_shared<SetRoomPictureRequest>(), NetworkMessageType::SetRoomPictureRequest,
         Args().i32(0).i64(-1).bytes({}).bytes({}),
         "SetRoomPictureRequest[requestId()=0, roomId()=-1, roomPictureData().size()=0, roomPictureProperties()=" +
             RoomPictureProperties().toString() + "]"},
        {std::make_shared<SetRoomPictureResponse>(10, ResponseError("Too large")),
         NetworkMessageType::SetRoomPictureResponse, Args().i32(10).error(1, "Too large"),
         "SetRoomPictureResponse[m_requestId=10, m_error=ResponseError[m_errorCode=1, m_errorText=Too large]]"},
        {std::make_shared<RoomPictureChangedEvent>(kPicture), NetworkMessageType::RoomPictureChangedEvent,
         Args().bytes(pictureBytes(kPicture)), "RoomPictureChangedEvent[m_roomPicture=" + kPicture.toString() + "]"},
        {std::make_shared<RoomPictureChangedEvent>(removed), NetworkMessageType::RoomPictureChangedEvent,
         Args().bytes(pictureBytes(removed)), "RoomPictureChangedEvent[m_roomPicture=" + removed.toString() + "]"},
    };
    for (const RoundTrip &c : cases)
        checkRoundTrip(c);
}

// Reads hand-made lists and looks at the getters, which catches a field stored in the wrong place
// even where the text form leaves it out or shortens it.
TEST(RoomPictureMessagesTest, ReadKeepsFields)
{
    // The i8 value 2 must arrive as CreatedOrUpdated, and the nested bytes must be unpacked into a
    // picture equal to the one that was packed.
    const RoomPictureResponse response =
        RoomPictureResponse::fromArgs(Args().i32(7).i8(2).i64(8).bytes(pictureBytes(kPicture)));
    EXPECT_EQ(response.requestId(), 7);
    EXPECT_EQ(response.status(), RoomPictureResponse::CreatedOrUpdated);
    EXPECT_EQ(response.roomId(), 8);
    EXPECT_EQ(response.roomPicture(), kPicture);
    // Nothing in the list describes an error, so the response must come out without one.
    EXPECT_FALSE(response.error().hasError());

    const RoomPictureChangedEvent event = RoomPictureChangedEvent::fromArgs(Args().bytes(pictureBytes(kPicture)));
    EXPECT_EQ(event.roomPicture(), kPicture);

    // The empty last element holds the properties. It has to be present, since a list that ends
    // after the image is refused.
    const SetRoomPictureRequest request = SetRoomPictureRequest::fromArgs(Args().i32(4).i64(8).bytes("img").bytes({}));
    EXPECT_EQ(request.requestId(), 4);
    EXPECT_EQ(request.roomId(), 8);
    // The text form gives only the image size, so the bytes themselves are compared here.
    EXPECT_EQ(request.roomPictureData(), "img");

    // A modification time of -1 is an ordinary value on the wire and must not be turned into the
    // default, which is 0.
    const RoomPictureRequest pictureRequest = RoomPictureRequest::fromArgs(Args().i32(2).i64(8).i64(-1));
    EXPECT_EQ(pictureRequest.roomId(), 8);
    EXPECT_EQ(pictureRequest.roomPictureLastModifiedUtcMillis(), -1);
}

// Pins what default-constructed messages report. Callers can tell them apart by the Null text or
// by room id -1, and getters on them must return usable defaults.
TEST(RoomPictureMessagesTest, NullMessages)
{
    EXPECT_EQ(RoomPicturesChecksumRequest().toString(), "RoomPicturesChecksumRequest[Null]");
    EXPECT_EQ(RoomPictureRequest().toString(), "RoomPictureRequest[Null]");
    EXPECT_EQ(RoomPictureRequest().roomId(), -1);
    EXPECT_EQ(SetRoomPictureRequest().roomId(), -1);
    EXPECT_EQ(RoomPictureChangedEvent().toString(), "RoomPictureChangedEvent[Null]");
    EXPECT_TRUE(RoomPictureChangedEvent().roomPicture().isNull());
    // The default is value 1 of the enum, not the zero value, which is StatusNotFound. A plain
    // zero initialization of the status would therefore break this check.
    EXPECT_EQ(RoomPictureResponse().status(), RoomPictureResponse::StatusNotModified);
    EXPECT_EQ(RoomPictureResponse().roomId(), -1);
    EXPECT_TRUE(RoomPictureResponse().roomPicture().isNull());
}

// Covers both directions of the status mapping. Reading replaces an unknown number with
// StatusNotModified, whereas displayName keeps it visible by returning it as digits; both log a
// critical line.
TEST(RoomPictureMessagesTest, StatusOutsideTheTable)
{
    const QList<std::pair<int, QString>> cases = {
        {0, "StatusNotFound"}, {1, "StatusNotModified"}, {2, "CreatedOrUpdated"}};
    // The capture is created anew in the loop body, so lines logged for one value can't count for
    // the next. Known values must log nothing at all.
    for (const auto &[value, name] : cases) {
        testkit::LogCapture log;
        EXPECT_EQ(RoomPictureResponse::castToStatus(qint8(value)), RoomPictureResponse::Status(value));
        EXPECT_EQ(RoomPictureResponse::displayName(RoomPictureResponse::Status(value)), name);
        EXPECT_EQ(log.messages(), QStringList());
    }
    // These are the neighbours of the valid range 0 to 2 and the two ends of qint8. The log must
    // show the signed number, so -1 gives "Unexpected statusValue: -1" and not 255.
    for (const int value : {3, -1, 127, -128}) {
        testkit::LogCapture log;
        EXPECT_EQ(RoomPictureResponse::castToStatus(qint8(value)), RoomPictureResponse::StatusNotModified);
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QStringLiteral("Unexpected statusValue: %1").arg(value)});
    }
    testkit::LogCapture log;
    // No name exists for 5, so the number itself is the result.
    EXPECT_EQ(RoomPictureResponse::displayName(RoomPictureResponse::Status(5)), "5");
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{"Unexpected status: 5"});
}

// Lists messages that are accepted although they differ from what this side would write. The first
// argument list is the one received, the second the one the resulting message writes.
TEST(RoomPictureMessagesTest, LenientElements)
{
    // A received status of 3 is written back as 1, so the unknown value is lost after reading. The
    // picture survives the replacement: with status -1 the picture bytes still come back unchanged
    // beside StatusNotModified. Elements after the last expected one, such as the string "more" or
    // the extra i64, are dropped and don't appear in the second list.
    const Received cases[] = {
        // A status outside the table is read as StatusNotModified.
        accepted(NetworkMessageType::RoomPictureResponse, Args().i32(7).i8(3).i64(8).bytes({}),
                 Args().i32(7).i8(1).i64(8).bytes({}), pictureResponseText(7, "StatusNotModified", 8, RoomPicture()),
                 {"Unexpected statusValue: 3"}),
        accepted(NetworkMessageType::RoomPictureResponse, Args().i32(7).i8(-1).i64(8).bytes(pictureBytes(kPicture)),
                 Args().i32(7).i8(1).i64(8).bytes(pictureBytes(kPicture)),
                 pictureResponseText(7, "StatusNotModified", 8, kPicture), {"Unexpected statusValue: -1"}),
        // The properties element is read and ignored.
        accepted(
            NetworkMessageType::SetRoomPictureRequest, Args().i32(4).i64(8).bytes("img").bytes("junk"),
            Args().i32(4).i64(8).bytes("img").bytes({}),
            "SetRoomPictureRequest[requestId()=4, roomId()=8, roomPictureData().size()=3, roomPictureProperties()=" +
                RoomPictureProperties().toString() + "]"),
        accepted(NetworkMessageType::RoomPicturesChecksumRequest, Args().i32(4).str("more"), Args().i32(4),
                 "RoomPicturesChecksumRequest[requestId()=4]"),
        accepted(NetworkMessageType::RoomPictureChangedEvent, Args().bytes(pictureBytes(kPicture)).i64(1),
                 Args().bytes(pictureBytes(kPicture)),
                 "RoomPictureChangedEvent[m_roomPicture=" + kPicture.toString() + "]"),
    };
    for (const Received &c : cases)
        checkReceived(c);
}

// Lists messages that must be refused: too few elements, an element of the wrong type, or picture
// bytes that can't be unpacked.
TEST(RoomPictureMessagesTest, MalformedInput)
{
    // Goes into a bytes element, so the outer list is valid and the failure comes from unpacking
    // the inner one.
    const QByteArray notAList("\x42\x01");
    // A valid inner list that stops after the room id. Index 0 can be read, and the read of the
    // image at index 1 fails, which is the index named in the expected log line.
    const QByteArray shortPicture = Args().i64(8).list().data();
    // Integer widths aren't converted: an i64 request id, an i32 room id or an i32 status is
    // refused even when the value would fit, and a string doesn't pass for bytes. An error element
    // between request id and status is refused too, because it shifts what follows. Where the
    // inner picture fails, the specific reason is expected first and then the line from wrongArgs
    // for the whole outer list.
    const Received cases[] = {
        refused(NetworkMessageType::RoomPicturesChecksumRequest, Args()),
        refused(NetworkMessageType::RoomPicturesChecksumRequest, Args().i64(3)),
        refused(NetworkMessageType::RoomPicturesChecksumResponse, Args().i32(3)),
        refused(NetworkMessageType::RoomPicturesChecksumResponse, Args().i32(3).str("abc")),
        refused(NetworkMessageType::RoomPictureRequest, Args().i32(5).i64(8)),
        refused(NetworkMessageType::RoomPictureRequest, Args().i32(5).i32(8).i64(1)),
        refused(NetworkMessageType::RoomPictureResponse, Args().i32(7).i8(2).i64(8)),
        refused(NetworkMessageType::RoomPictureResponse, Args().i32(7).i32(2).i64(8).bytes({})),
        refused(NetworkMessageType::RoomPictureResponse, Args().i32(7).noError().i8(2).i64(8).bytes({})),
        refused(NetworkMessageType::RoomPictureResponse, Args().i32(7).i8(2).i64(8).bytes(notAList),
                {"\"Cannot create ArgList from QByteArray\"", wrongArgs(Args().i32(7).i8(2).i64(8).bytes(notAList))}),
        // The status is mapped only once the whole list has been read.
        refused(NetworkMessageType::RoomPictureResponse, Args().i32(7).i8(3).i64(8).bytes(notAList),
                {"\"Cannot create ArgList from QByteArray\"", wrongArgs(Args().i32(7).i8(3).i64(8).bytes(notAList))}),
        refused(NetworkMessageType::RoomPictureResponse, Args().i32(7).i8(3).i64(8)),
        refused(NetworkMessageType::SetRoomPictureRequest, Args().i32(4).i64(8).bytes("img")),
        refused(NetworkMessageType::SetRoomPictureRequest, Args().i32(4).i64(8).str("img").bytes({})),
        refused(NetworkMessageType::SetRoomPictureResponse, Args().i32(4)),
        refused(NetworkMessageType::RoomPictureChangedEvent, Args().i64(5)),
        refused(NetworkMessageType::RoomPictureChangedEvent, Args()),
        refused(NetworkMessageType::RoomPictureChangedEvent, Args().bytes(notAList),
                {"\"Cannot create ArgList from QByteArray\"", wrongArgs(Args().bytes(notAList))}),
        refused(NetworkMessageType::RoomPictureChangedEvent, Args().bytes(shortPicture),
                {"\"Cannot read QByteArray by index 1\"", wrongArgs(Args().bytes(shortPicture))}),
    };
    for (const Received &c : cases)
        checkReceived(c);
}
