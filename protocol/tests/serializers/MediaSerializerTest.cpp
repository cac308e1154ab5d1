/*
 * Checks the byte forms of audio frames, video frames and server health. The older audio frame has
 * a fixed raw head followed by its data, while the other types are argument lists whose element
 * order is part of the format. Empty bytes stand for a null audio or video frame, but server
 * health is written in full even when default-built. Output variables carry over between steps, so
 * a check after a failed read looks at the value of the last successful one.
 */
#include "SerializerTestSupport.h"

#include "serializers/AudioFrameSerializer.h"
#include "serializers/ServerHealthSerializer.h"
#include "serializers/SvcVideoFrameSerializer.h"
#include "serializers/VideoFrameSerializer.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

using namespace client_server_protocol_impl;
using client_server_protocol::ServerHealthSerializer;
using serializer_test::elementTypes;
using serializer_test::hex;
using A = ArgType;

TEST(AudioFrameSerializerTest, OlderFrameHead)
{
    // Each byte of the two numbers is different, so a swapped field or a wrong byte order would
    // show. The constructor takes the sequence number first, but the bytes hold the timestamp
    // first, both little-endian: 7 leading bytes, 8 for the timestamp, 8 for the sequence number,
    // then the data.
    const OldOmbrixAudioFrame frame(QByteArray("abc"), 0x0102030405060708, 0x1112131415161718);
    const QByteArray bytes = AudioFrameSerializer::toByteArray(frame);
    EXPECT_EQ(bytes, hex("01 01 80 BB 01 0A 00 1817161514131211 0807060504030201 616263"));
    OldOmbrixAudioFrame read;
    ASSERT_TRUE(AudioFrameSerializer::fromByteArray(bytes, &read));
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read.encodedData(), QByteArray("abc"));
    EXPECT_EQ(read.sequenceNumber(), 0x0102030405060708);
    EXPECT_EQ(read.timestampUtcMillis(), 0x1112131415161718);

    // Bytes 1 to 6 are not looked at.
    QByteArray otherHead = bytes;
    otherHead.replace(1, 6, QByteArray(6, '\x7F'));
    ASSERT_TRUE(AudioFrameSerializer::fromByteArray(otherHead, &read));
    EXPECT_EQ(read.sequenceNumber(), 0x0102030405060708);

    // 7 + 8 + 8 = 23 bytes is the head alone. It is a valid frame with no data, which is not the
    // same as a null frame.
    ASSERT_TRUE(AudioFrameSerializer::fromByteArray(bytes.left(23), &read));
    EXPECT_FALSE(read.isNull());
    EXPECT_TRUE(read.encodedData().isEmpty());

    testkit::LogCapture log;
    // One byte less than the head is refused, and so is a first byte other than 1. Neither failure
    // logs anything.
    EXPECT_FALSE(AudioFrameSerializer::fromByteArray(bytes.left(22), &read));
    QByteArray wrongFirst = bytes;
    wrongFirst[0] = 2;
    EXPECT_FALSE(AudioFrameSerializer::fromByteArray(wrongFirst, &read));
    // The refused bytes carry "abc", so data that is still empty shows that nothing was taken from
    // them after the 23-byte read.
    EXPECT_TRUE(read.encodedData().isEmpty());
    EXPECT_TRUE(log.messages().isEmpty());

    EXPECT_EQ(AudioFrameSerializer::toByteArray(OldOmbrixAudioFrame()), QByteArray());
    // Empty bytes are the exception to the 23-byte minimum: they succeed and give a null frame.
    ASSERT_TRUE(AudioFrameSerializer::fromByteArray(QByteArray(), &read));
    EXPECT_TRUE(read.isNull());
}

TEST(AudioFrameSerializerTest, CurrentFrame)
{
    // Both numbers are the largest their unsigned types can hold, 16 and 32 bits, so a narrower or
    // signed step on the way would change them.
    const OmbrixAudioFrame frame(QByteArray("opus"), 65535, 4294967295u);
    const QByteArray bytes = AudioFrameSerializer::toByteArray(frame);
    EXPECT_EQ(elementTypes(bytes), (QList<A::Value>{A::ByteArray, A::UInt16, A::UInt32}));
    OmbrixAudioFrame read;
    ASSERT_TRUE(AudioFrameSerializer::fromByteArray(bytes, &read));
    EXPECT_EQ(read.rtpSequenceNumber(), 65535);
    EXPECT_EQ(read.rtpTimestamp(), 4294967295u);
    EXPECT_EQ(read.encodedData(), QByteArray("opus"));

    testkit::LogCapture log;
    // Dropping one byte cuts the last element short. As with the older frame, the refusal leaves
    // no log line.
    EXPECT_FALSE(AudioFrameSerializer::fromByteArray(bytes.left(bytes.size() - 1), &read));
    EXPECT_TRUE(log.messages().isEmpty());
    EXPECT_EQ(AudioFrameSerializer::toByteArray(OmbrixAudioFrame()), QByteArray());
}

TEST(VideoFrameSerializerTest, RoundTrip)
{
    // The height of 90000 is above 65535, so a size squeezed into 16-bit numbers would not
    // survive. The two nearby times, 1000 and 990, differ so that swapping them would show.
    const OmbrixVideoFrame frame(VideoCodingFormat::VP9, QByteArray("frame"), 2, true, 33, 1000, 990, QSize(1, 90000),
                                 QByteArray("aux"));
    const QByteArray bytes = VideoFrameSerializer::toByteArray(frame);
    EXPECT_EQ(elementTypes(bytes), (QList<A::Value>{A::Int8, A::ByteArray, A::Int32, A::Bool, A::Int64, A::Int64,
                                                    A::Int64, A::Size, A::ByteArray}));
    OmbrixVideoFrame read;
    ASSERT_TRUE(VideoFrameSerializer::fromByteArray(bytes, &read));
    // The frame read is written again and the bytes compared, which covers all nine elements
    // without a getter check for each.
    EXPECT_EQ(VideoFrameSerializer::toByteArray(read), bytes);
    EXPECT_EQ(VideoFrameSerializer::toByteArray(OmbrixVideoFrame()), QByteArray());
    ASSERT_TRUE(VideoFrameSerializer::fromByteArray(QByteArray(), &read));
    EXPECT_TRUE(read.isNull());
}

TEST(SvcVideoFrameSerializerTest, Layers)
{
    // With no layers the third element is a count of 0 and the frame size follows at once. Each
    // layer puts a size, a number and its data between the count and the frame size, so two layers
    // give 3 + 2 * 3 + 1 = 10 elements.
    const SvcVideoFrame noLayers(4, true, {}, QSize(640, 480));
    const QByteArray bytes = SvcVideoFrameSerializer::toByteArray(noLayers);
    EXPECT_EQ(elementTypes(bytes), (QList<A::Value>{A::Int32, A::Bool, A::Int32, A::Size}));

    const SvcVideoFrame twoLayers(5, false,
                                  {SvcVideoFrameLayer(QSize(320, 240), 100, "low"),
                                   SvcVideoFrameLayer(QSize(640, 480), 400, "high")},
                                  QSize(640, 480));
    const QByteArray twoBytes = SvcVideoFrameSerializer::toByteArray(twoLayers);
    SvcVideoFrame read;
    ASSERT_TRUE(SvcVideoFrameSerializer::fromByteArray(twoBytes, &read));
    EXPECT_EQ(SvcVideoFrameSerializer::toByteArray(read), twoBytes);
    ASSERT_EQ(read.layers().size(), 2);
    EXPECT_EQ(read.layers()[1].data(), QByteArray("high"));

    // The count says 2, one layer follows.
    ArgList shortOfLayers;
    shortOfLayers.appendInt32(5);
    shortOfLayers.appendBool(false);
    shortOfLayers.appendInt32(2);
    shortOfLayers.appendSize(QSize(320, 240));
    shortOfLayers.appendInt32(100);
    shortOfLayers.appendByteArray("low");
    // This last size could pass for the start of a second layer, but no number or data comes after
    // it, so the count of 2 cannot be met.
    shortOfLayers.appendSize(QSize(640, 480));
    EXPECT_FALSE(SvcVideoFrameSerializer::fromByteArray(shortOfLayers.data(), &read));

    // A huge count does not make the reader size anything by it.
    ArgList hugeCount;
    hugeCount.appendInt32(5);
    hugeCount.appendBool(false);
    hugeCount.appendInt32(2147483647);
    hugeCount.appendSize(QSize(1, 1));
    EXPECT_FALSE(SvcVideoFrameSerializer::fromByteArray(hugeCount.data(), &read));
    // Both refused lists also carry 5, so it is the two layers below that show the earlier frame
    // was left in place.
    EXPECT_EQ(read.sequenceNumber(), 5);
    EXPECT_EQ(read.layers().size(), 2);
}

TEST(ServerHealthSerializerTest, FreeDiskSpaceIsLastAndOptional)
{
    // The values are distinct so that each can be traced to its index. The fourth argument, 4, is
    // written last at index 15, and the fifth, 5, moves up to index 3.
    const OmbrixServerHealth health(1, 2, 3, 4, 5, 6, 7, 8, 9, 10.5, 11.5, 12.5, 13, 14, 15, 16);
    const QByteArray bytes = ServerHealthSerializer::toByteArray(health);
    ArgList args = serializer_test::parse(bytes);
    ASSERT_EQ(args.size(), 16);
    long long value = 0;
    ASSERT_TRUE(args.getInt64(15, &value));
    EXPECT_EQ(value, 4); // free disk space
    ASSERT_TRUE(args.getInt64(3, &value));
    EXPECT_EQ(value, 5); // disk space used by the database

    OmbrixServerHealth read;
    ASSERT_TRUE(ServerHealthSerializer::fromByteArray(bytes, &read));
    EXPECT_EQ(ServerHealthSerializer::toByteArray(read), bytes);
    EXPECT_EQ(read.freeDiskSpaceInBytes(), 4);

    // With 15 elements the read still succeeds, and -1 marks the free disk space as not given,
    // which keeps it apart from a real 0.
    args.removeLast();
    ASSERT_TRUE(ServerHealthSerializer::fromByteArray(args.data(), &read));
    EXPECT_EQ(read.freeDiskSpaceInBytes(), -1);
    EXPECT_EQ(read.udpDataOutputInBytesPerSecond(), 16);

    // There are 16 elements again, but the last is an Int32 instead of an Int64. It may be absent,
    // yet it may not have the wrong type, and the -1 from the read before stays.
    args.appendInt32(4);
    EXPECT_FALSE(ServerHealthSerializer::fromByteArray(args.data(), &read));
    EXPECT_EQ(read.freeDiskSpaceInBytes(), -1);

    // A default-built value is written with all 16 elements and reads back as not null, so being
    // null does not survive a round trip. Only empty bytes give a null value here.
    const QByteArray nullBytes = ServerHealthSerializer::toByteArray(OmbrixServerHealth());
    EXPECT_EQ(serializer_test::parse(nullBytes).size(), 16);
    ASSERT_TRUE(ServerHealthSerializer::fromByteArray(nullBytes, &read));
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read.serverUptimeInMillis(), 0);
    ASSERT_TRUE(ServerHealthSerializer::fromByteArray(QByteArray(), &read));
    EXPECT_TRUE(read.isNull());
}
