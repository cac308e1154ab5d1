/*
 * Checks how audio, video and device-token messages are written to and read from argument lists.
 * Helpers give the same frame in two forms, as an object and as the bytes expected for it, so the
 * two sides of a comparison don't come from the same call. The round-trip table hands such pairs
 * to expectRoundTrip(), while the read tests hand hand-made lists, many of them cut short or
 * wrongly typed, to expectRead() with the text or log lines they should lead to. A frame's object
 * helper and byte helper have to be changed together.
 */
#include "CallsAdminTestSupport.h"

#include "video/CameraSnapshotBroadcast.h"
#include "video/SvcVideoFrameEvent.h"
#include "video/SvcVideoFrameEventConfirmationCommand.h"
#include "video/TransmitSvcVideoFrameRequest.h"
#include "video/TransmitVideoFrameRequest.h"
#include "video/VideoFrameEvent.h"
#include "voip/AudioFrameEvent.h"
#include "voip/OpusFrameEvent.h"
#include "voip/SetVoIPDeviceTokenRequest.h"
#include "voip/TransmitAudioFrameCommand.h"
#include "voip/TransmitOpusFrameCommand.h"

using namespace client_server_protocol;
using namespace calls_admin_test;

namespace {

// The Opus frame form as the peer writes it.
QByteArray opusBytes(const QByteArray &data, unsigned short sequenceNumber, unsigned int timestamp)
{
    // The frame is an argument list of its own, and its bytes become a single ByteArray element of
    // the message's outer list. The unsigned writers matter for the upper half of each range:
    // 65535 and 4000000000, both used below, don't fit a signed 16-bit or 32-bit number.
    return Args().bytes(data).u16(sequenceNumber).u32(timestamp).data();
}

// The older frame form: format 1, fixed bytes, time stamp and sequence number, then the data.
QByteArray oldAudioBytes(qint64 timestamp, qint64 sequenceNumber, const QByteArray &data)
{
    // The first of these seven bytes is the format number, which the format 2 case below
    // overwrites. With the two 8-byte numbers that follow, the header is 7 + 8 + 8 = 23 bytes
    // long, the shortest non-empty frame that the read test accepts.
    QByteArray bytes = QByteArray::fromHex("010180bb010a00");
    // The time stamp goes first here, while the OldOmbrixAudioFrame constructor takes the sequence
    // number before the time stamp. Keep both orders in mind when adding a case, since two swapped
    // integers still compile.
    for (qint64 value : {timestamp, sequenceNumber}) {
        // Writes the lowest byte first: byte i is the value shifted right by 8 * i bits, so 42
        // becomes 2a followed by seven 00 bytes. The cast to quint64 makes this a shift of an
        // unsigned number, whatever the sign of the value.
        for (int i = 0; i < 8; ++i)
            bytes.append(char((quint64(value) >> (8 * i)) & 0xff));
    }
    // No length is written in front of the data, so the data is whatever follows the 23rd byte,
    // and a bare header means a frame with empty data.
    return bytes + data;
}

// Byte form of the frame that videoFrame() builds, element for element in the same order. The Int8
// at the front stands for VideoCodingFormat::H264, and the ReadsFromPeer test changes just that
// number to get an unknown format.
QByteArray videoBytes()
{
    // Width 1 and height 1000 differ, so a mix-up of the two would show, and 40, 1000 and 960 do
    // the same for the three Int64 values in a row.
    return Args()
        .i8(1)
        .bytes("h264")
        .i32(0)
        .b(true)
        .i64(40)
        .i64(1000)
        .i64(960)
        .size(QSize(1, 1000))
        .bytes("aux")
        .data();
}

// Object form of videoBytes(). The round-trip table uses it both to build the messages and,
// through toString(), to build the text expected of them, so the layout of the frame's own text
// isn't pinned in this table.
OmbrixVideoFrame videoFrame()
{
    return OmbrixVideoFrame(VideoCodingFormat::H264, "h264", 0, true, 40, 1000, 960, QSize(1, 1000), "aux");
}

// Byte form of svcFrame(). The Int32 of 2 after the flag is the number of layers, and each layer
// then takes three elements: size, Int32 and bytes. The picture size closes the list, so a reader
// finds it only by getting the layer count right.
QByteArray svcBytes()
{
    return Args()
        .i32(17)
        .b(false)
        .i32(2)
        .size(QSize(320, 180))
        .i32(300000)
        .bytes("L0")
        .size(QSize(640, 360))
        .i32(900000)
        .bytes("L1")
        .size(QSize(640, 360))
        .data();
}

// Object form of svcBytes(). The layer count isn't passed here: it follows from the two layers in
// the list, and the bytes must say 2 to match.
SvcVideoFrame svcFrame()
{
    // The last layer and the whole picture share the size 640 x 360, while the first layer is 320
    // x 180, so swapped layers would be noticed.
    return SvcVideoFrame(17, false,
                         {SvcVideoFrameLayer(QSize(320, 180), 300000, "L0"), SvcVideoFrameLayer(QSize(640, 360), 900000, "L1")},
                         QSize(640, 360));
}

// 64 equal characters, matching the m_voIPDeviceToken.length()=64 in the expected text, which
// shows the length in place of the token. Another length here means changing that text too.
const QString kToken(64, QLatin1Char('t'));

// Table of name, factory for the message, message type, expected argument list and expected text.
// The message is made by a lambda, so building the table creates no message yet. The anonymous
// namespace keeps this function apart from the one of the same name in the ping and health tests.
std::vector<RoundTripCase> roundTrips()
{
    // Some entries pin special forms. A null Opus frame is written as an empty ByteArray, and so
    // is the error of a SetVoIPDeviceTokenResponse that has none. TransmitVideoFrameResponse
    // writes the request id alone, and TransmitSvcVideoFrameResponse the id and the time stamp,
    // although the text of both shows an m_error with code 0.
    return {
    {"TransmitAudioFrameCommand", [] { return new TransmitAudioFrameCommand(OldOmbrixAudioFrame("opus", 42, 1700000000000)); },
     NetworkMessageType::TransmitAudioFrameCommand, Args().bytes(oldAudioBytes(1700000000000, 42, "opus")), QStringLiteral("TransmitAudioFrameCommand[m_audioFrame=") + OldOmbrixAudioFrame("opus", 42, 1700000000000).toString() + QStringLiteral("]")},
    {"AudioFrameEvent", [] { return new AudioFrameEvent(12, 3, OldOmbrixAudioFrame("opus", 42, 1700000000000)); },
     NetworkMessageType::AudioFrameEvent, Args().i64(12).i32(3).bytes(oldAudioBytes(1700000000000, 42, "opus")), QStringLiteral("AudioFrameEvent[m_senderUserId=12, m_audioChannelId=3, m_audioFrame=") + OldOmbrixAudioFrame("opus", 42, 1700000000000).toString() + QStringLiteral("]")},
    {"TransmitOpusFrameCommand", [] { return new TransmitOpusFrameCommand(-1, OmbrixAudioFrame("opus", 65535, 4000000000u)); },
     NetworkMessageType::TransmitOpusFrameCommand, Args().i64(-1).bytes(opusBytes("opus", 65535, 4000000000u)), QStringLiteral("TransmitOpusFrameCommand[m_roomId=-1, m_audioFrame=") + OmbrixAudioFrame("opus", 65535, 4000000000u).toString() + QStringLiteral("]")},
    {"null TransmitOpusFrameCommand frame", [] { return new TransmitOpusFrameCommand(-1, OmbrixAudioFrame()); },
     NetworkMessageType::TransmitOpusFrameCommand, Args().i64(-1).bytes({}), QStringLiteral("TransmitOpusFrameCommand[m_roomId=-1, m_audioFrame=") + OmbrixAudioFrame().toString() + QStringLiteral("]")},
    {"OpusFrameEvent", [] { return new OpusFrameEvent(12, 77, OmbrixAudioFrame("opus", 9, 960)); },
     NetworkMessageType::OpusFrameEvent, Args().i64(12).i32(77).bytes(opusBytes("opus", 9, 960)), QStringLiteral("OpusFrameEvent[m_senderUserId=12, m_ssrc=77, m_audioFrame=") + OmbrixAudioFrame("opus", 9, 960).toString() + QStringLiteral("]")},
    {"SetVoIPDeviceTokenRequest", [] { return new SetVoIPDeviceTokenRequest(5, kToken); },
     NetworkMessageType::SetVoIPDeviceTokenRequest, Args().i32(5).str(kToken), "SetVoIPDeviceTokenRequest[requestId()=5, m_voIPDeviceToken.length()=64]"},
    {"SetVoIPDeviceTokenResponse", [] { return new SetVoIPDeviceTokenResponse(5, ResponseError()); },
     NetworkMessageType::SetVoIPDeviceTokenResponse, Args().i32(5).bytes({}), "SetVoIPDeviceTokenResponse[m_requestId=5, m_error=ResponseError[m_errorCode=0, m_errorText=]]"},
    {"CameraSnapshotBroadcast", [] { return new CameraSnapshotBroadcast(12, QByteArray(1000, 'j')); },
     NetworkMessageType::CameraSnapshotBroadcast, Args().i64(12).bytes(QByteArray(1000, 'j')), "CameraSnapshotBroadcast[m_userId=12, m_cameraSnapshotImageData.size()=1000]"},
    {"TransmitVideoFrameRequest", [] { return new TransmitVideoFrameRequest(6, videoFrame()); },
     NetworkMessageType::TransmitVideoFrameRequest, Args().i32(6).bytes(videoBytes()), QStringLiteral("TransmitVideoFrameRequest[requestId()=6, m_videoFrame=") + videoFrame().toString() + QStringLiteral("]")},
    {"TransmitVideoFrameResponse", [] { return new TransmitVideoFrameResponse(6); },
     NetworkMessageType::TransmitVideoFrameResponse, Args().i32(6), "TransmitVideoFrameResponse[m_requestId=6, m_error=ResponseError[m_errorCode=0, m_errorText=]]"},
    {"VideoFrameEvent", [] { return new VideoFrameEvent(12, videoFrame()); }, NetworkMessageType::VideoFrameEvent,
     Args().i64(12).bytes(videoBytes()), QStringLiteral("VideoFrameEvent[m_senderUserId=12, m_videoFrame=") + videoFrame().toString() + QStringLiteral("]")},
    {"TransmitSvcVideoFrameRequest", [] { return new TransmitSvcVideoFrameRequest(7, svcFrame()); },
     NetworkMessageType::TransmitSvcVideoFrameRequest, Args().i32(7).bytes(svcBytes()), QStringLiteral("TransmitSvcVideoFrameRequest[requestId()=7, m_svcVideoFrame=") + svcFrame().toString() + QStringLiteral("]")},
    {"TransmitSvcVideoFrameResponse", [] { return new TransmitSvcVideoFrameResponse(7, 1700000000000); },
     NetworkMessageType::TransmitSvcVideoFrameResponse, Args().i32(7).i64(1700000000000), "TransmitSvcVideoFrameResponse[m_requestId=7, m_error=ResponseError[m_errorCode=0, m_errorText=], m_serverUtcTimestampInMillis=1700000000000]"},
    {"SvcVideoFrameEvent", [] { return new SvcVideoFrameEvent(99, 12, svcFrame()); },
     NetworkMessageType::SvcVideoFrameEvent, Args().i64(99).i64(12).bytes(svcBytes()), QStringLiteral("SvcVideoFrameEvent[m_svcVideoFrameEventId=99, m_senderUserId=12, m_svcVideoFrame=") + svcFrame().toString() + QStringLiteral("]")},
    {"SvcVideoFrameEventConfirmationCommand", [] { return new SvcVideoFrameEventConfirmationCommand(99, 1700000000001); },
     NetworkMessageType::SvcVideoFrameEventConfirmationCommand, Args().i64(99).i64(1700000000001), "SvcVideoFrameEventConfirmationCommand[m_svcVideoFrameEventId=99, m_clientUtcTimestampInMillis=1700000000001]"},
    };
}

} // namespace

// Covers the messages as this side writes them. Lists that this side wouldn't write itself, such
// as short or wrongly typed ones, belong in the ReadsFromPeer tests.
TEST(MediaMessages, RoundTripThroughEnvelopeAndFactory)
{
    for (const RoundTripCase &c : roundTrips())
        expectRoundTrip(c);
}

// Reads lists that differ from the written form and pins which of them are still accepted. An
// empty ByteArray stands for a null frame in both audio formats, but a frame that has some bytes
// must be complete.
TEST(AudioFrameMessages, ReadsFromPeer)
{
    // Exactly the 23 header bytes with no data behind them. The broken old frames below are made
    // from this one, so each differs from an accepted frame in one respect.
    const QByteArray header23 = oldAudioBytes(1700000000000, 42, QByteArray());
    QByteArray format2 = header23;
    // Changing the copy leaves header23 as it was, because QByteArray detaches its shared data on
    // a write. The remaining 22 bytes stay valid, so the format number alone must cause the
    // rejection.
    format2[0] = 2;
    // The inner list holds the data and the sequence number but no time stamp, while the outer
    // list is well formed. The failure therefore has to come from reading the frame.
    const ArgList opusWithoutTimestamp = Args().i64(12).i32(77).bytes(Args().bytes("opus").u16(9).data());
    // Dropping one byte cuts off the highest byte of the sequence number, since that number is
    // last and written lowest byte first. This pins the lower limit: 23 bytes pass and 22 fail.
    const ArgList short22 = Args().i64(12).i32(3).bytes(header23.left(22));
    const ArgList badFormat = Args().i64(12).i32(3).bytes(format2);
    // The value 3 would fit, but the channel id must arrive as an Int32. The type is checked, with
    // no conversion from a wider integer.
    const ArgList int64Channel = Args().i64(12).i64(3).bytes(header23);
    // Two bytes that can't be decoded as an argument list, inside an outer list whose own types
    // are right.
    const ArgList notAList = Args().i64(-1).bytes("\xff\xff");
    const ArgList tokenWithoutString = Args().i32(5);
    // A case that should succeed gives the expected text and its log lines, here none; one that
    // should fail gives an empty text and the lines expected in the log. The failing lists are
    // named above because each is needed twice, as input and for readFailure(). The token case
    // spells out its two lines: the element types received, then the message that couldn't be
    // created.
    const ReadCase cases[] = {
        {"23-byte old frame has empty data", NetworkMessageType::AudioFrameEvent, Args().i64(12).i32(3).bytes(header23),
         QStringLiteral("AudioFrameEvent[m_senderUserId=12, m_audioChannelId=3, m_audioFrame=") + OldOmbrixAudioFrame(QByteArray(), 42, 1700000000000).toString() + QStringLiteral("]"), {}},
        {"empty old frame is the null frame", NetworkMessageType::TransmitAudioFrameCommand, Args().bytes({}), QStringLiteral("TransmitAudioFrameCommand[m_audioFrame=") + OldOmbrixAudioFrame().toString() + QStringLiteral("]"), {}},
        {"empty Opus frame is the null frame", NetworkMessageType::OpusFrameEvent, Args().i64(12).i32(77).bytes({}), QStringLiteral("OpusFrameEvent[m_senderUserId=12, m_ssrc=77, m_audioFrame=") + OmbrixAudioFrame().toString() + QStringLiteral("]"),
         {}},
        {"Opus frame without its time stamp", NetworkMessageType::OpusFrameEvent, opusWithoutTimestamp, {},
         readFailure(NetworkMessageType::OpusFrameEvent, opusWithoutTimestamp)},
        {"22-byte old frame", NetworkMessageType::AudioFrameEvent, short22, {},
         readFailure(NetworkMessageType::AudioFrameEvent, short22)},
        {"old frame of format 2", NetworkMessageType::AudioFrameEvent, badFormat, {},
         readFailure(NetworkMessageType::AudioFrameEvent, badFormat)},
        {"Int64 channel id", NetworkMessageType::AudioFrameEvent, int64Channel, {},
         readFailure(NetworkMessageType::AudioFrameEvent, int64Channel)},
        {"Opus bytes that are no list", NetworkMessageType::TransmitOpusFrameCommand, notAList, {},
         readFailure(NetworkMessageType::TransmitOpusFrameCommand, notAList)},
        {"token request without token", NetworkMessageType::SetVoIPDeviceTokenRequest, tokenWithoutString, {},
         {"Wrong args: \"[Int32]\"", cannotCreate(NetworkMessageType::SetVoIPDeviceTokenRequest)}},
    };
    for (const ReadCase &c : cases)
        expectRead(c);

    // The null command carries the call room id -1 and reads back as a non-null command.
    const ArgList nullCommand = TransmitOpusFrameCommand().toArgs();
    // Pins the written form of a default-constructed command, which is the same list as that of a
    // command made with room id -1 and a null frame.
    EXPECT_EQ(nullCommand, Args().i64(-1).bytes({}).list());
    const TransmitOpusFrameCommand read = TransmitOpusFrameCommand::fromArgs(nullCommand);
    // Being null isn't carried in the list, so code that receives such a command can't rely on
    // isNull() of the command and has to look at the frame.
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read.roomId(), -1);
    EXPECT_TRUE(read.audioFrame().isNull());
}

// Guards both places where a token could leak: the text of a valid request and the message logged
// when a request can't be read.
TEST(AudioFrameMessages, TokenNeverInTextOrLog)
{
    const SetVoIPDeviceTokenRequest request(5, QStringLiteral("secret-voip-token-0123456789"));
    EXPECT_FALSE(request.toString().contains("secret-voip-token"));
    // The capture must exist before fromArgs() runs, or the line logged by that call would be
    // missed.
    testkit::LogCapture log;
    // The token is sent as a ByteArray where a String is required, so reading fails while the
    // characters are present in the rejected list.
    const ArgList bad = Args().i32(5).bytes("secret-voip-token");
    EXPECT_TRUE(SetVoIPDeviceTokenRequest::fromArgs(bad).isNull());
    // ASSERT and not EXPECT, because first() in the next check needs a non-empty list. One line is
    // expected here, whereas the table cases also expect a cannotCreate() line: this test calls
    // fromArgs() directly.
    ASSERT_EQ(log.messages(QtCriticalMsg).size(), 1);
    // The log names types and lengths in place of contents: "secret-voip-token" has 17 characters
    // and appears as ByteArray(17).
    EXPECT_EQ(log.messages(QtCriticalMsg).first(), "Wrong args: \"[Int32, ByteArray(17)]\"");
}

// The same kind of check for pictures and video. It separates what is tolerated, such as an
// unknown coding format or an empty frame, from what makes the whole message unreadable.
TEST(VideoFrameMessages, ReadsFromPeer)
{
    // The elements of videoBytes() without the closing "aux". Auxiliary data may not be left out,
    // so this list must be rejected; keep it in step with videoBytes(), or it would fail for
    // another reason.
    QByteArray withoutAux = Args()
                                .i8(1)
                                .bytes("h264")
                                .i32(0)
                                .b(true)
                                .i64(40)
                                .i64(1000)
                                .i64(960)
                                .size(QSize(1, 1000))
                                .data();
    QByteArray format9 = videoBytes();
    format9[1] = 9; // the Int8 payload after its type byte
    const ArgList noAux = Args().i64(12).bytes(withoutAux);
    // The count promises two layers, but after the first one there is just a size. Whether that is
    // taken as the picture size or as the start of a second layer, the list is too short for the
    // count.
    const ArgList svcShort = Args()
                                 .i64(99)
                                 .i64(12)
                                 .bytes(Args().i32(17).b(true).i32(2).size(QSize(320, 180)).i32(1).bytes("L0").size(
                                     QSize(320, 180)).data());
    // The count is the largest Int32, with a single size behind it. Reading must end in the
    // ordinary failure, so the count can't be trusted as an amount to allocate or loop over before
    // the elements are known to be there.
    const ArgList svcHuge = Args().i64(99).i64(12).bytes(Args().i32(17).b(true).i32(2147483647).size(QSize(1, 1)).data());
    const ArgList svcResponseIdOnly = Args().i32(7);
    // Coding format 9 is the one accepted case here that logs: the frame reads as Undefined and
    // its other values are kept. A layer count of 0 is valid, with the picture size following at
    // once. For the video response, the extra "x" is dropped, so the last field gives the list
    // with the id alone.
    const ReadCase cases[] = {
        {"empty snapshot withdraws it", NetworkMessageType::CameraSnapshotBroadcast, Args().i64(12).bytes({}), "CameraSnapshotBroadcast[m_userId=12, m_cameraSnapshotImageData.size()=0]", {}},
        {"empty video frame is the null frame", NetworkMessageType::VideoFrameEvent, Args().i64(12).bytes({}), QStringLiteral("VideoFrameEvent[m_senderUserId=12, m_videoFrame=") + OmbrixVideoFrame().toString() + QStringLiteral("]"), {}},
        {"coding format 9 reads as Undefined", NetworkMessageType::VideoFrameEvent, Args().i64(12).bytes(format9), QStringLiteral("VideoFrameEvent[m_senderUserId=12, m_videoFrame=") + OmbrixVideoFrame(VideoCodingFormat::Undefined, "h264", 0, true, 40, 1000, 960, QSize(1, 1000), "aux").toString() + QStringLiteral("]"),
         {"Unexpected intValue: 9"}},
        {"no layers before the picture size", NetworkMessageType::SvcVideoFrameEvent,
         Args().i64(99).i64(12).bytes(Args().i32(17).b(true).i32(0).size(QSize(640, 360)).data()), QStringLiteral("SvcVideoFrameEvent[m_svcVideoFrameEventId=99, m_senderUserId=12, m_svcVideoFrame=") + SvcVideoFrame(17, true, {}, QSize(640, 360)).toString() + QStringLiteral("]"), {}},
        {"video response ignores what follows the id", NetworkMessageType::TransmitVideoFrameResponse,
         Args().i32(7).bytes("x"), "TransmitVideoFrameResponse[m_requestId=7, m_error=ResponseError[m_errorCode=0, m_errorText=]]", {}, Args().i32(7).list()},
        {"video frame without auxiliary data", NetworkMessageType::VideoFrameEvent, noAux, {},
         readFailure(NetworkMessageType::VideoFrameEvent, noAux)},
        {"fewer layers than counted", NetworkMessageType::SvcVideoFrameEvent, svcShort, {},
         readFailure(NetworkMessageType::SvcVideoFrameEvent, svcShort)},
        {"huge layer count", NetworkMessageType::SvcVideoFrameEvent, svcHuge, {},
         readFailure(NetworkMessageType::SvcVideoFrameEvent, svcHuge)},
        {"svc response without time stamp", NetworkMessageType::TransmitSvcVideoFrameResponse, svcResponseIdOnly, {},
         readFailure(NetworkMessageType::TransmitSvcVideoFrameResponse, svcResponseIdOnly)},
    };
    for (const ReadCase &c : cases)
        expectRead(c);
}
