/*
 * Pins down the behaviour of the media value types: unit conversions and plane sizes of the
 * formats, the loudness of an audio frame, clamping and comparison of frame rates, the defaults of
 * null objects, and the byte form of a video packet's extra data. Most tests build a value and
 * compare its answers with numbers worked out by hand. The extra data tests go both ways, from
 * objects to fixed bytes and back, and check that malformed input leaves the output as it was.
 */
#include "AudioFileMetadata.h"
#include "AudioFrame.h"
#include "AudioPacket.h"
#include "FrameRate.h"
#include "VideoFileMetadata.h"
#include "VideoFrame.h"
#include "VideoFrameFormat.h"
#include "VideoPacket.h"
#include "VideoPacketExtraData.h"

#include "serialization/ArgList.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace av_media_kit;

namespace {

// Lays the values end to end in the machine's own byte order, the way interleaved audio data is
// held; T must be exactly the sample type of the format it is used with.
template <typename T>
QByteArray samples(std::initializer_list<T> values)
{
    QByteArray bytes;
    for (T v : values)
        bytes.append(reinterpret_cast<const char *>(&v), sizeof(T));
    return bytes;
}

} // namespace

// The rate is first cut to whole frames per millisecond. 44100 Hz counts as 44, so 10 ms of 16-bit
// stereo are 44 * 10 * 4 = 1760 bytes, not the 1764 of the exact rate.
TEST(AudioFrameFormatTest, ConversionsUseWholeFramesPerMillisecond)
{
    const AudioFrameFormat stereo44(AudioFrameFormat::Int16, 44100, 2);
    const AudioFrameFormat stereo48(AudioFrameFormat::Int16, 48000, 2);
    const AudioFrameFormat mono48(AudioFrameFormat::Int16, 48000, 1);
    EXPECT_EQ(stereo44.bytesPerMilliseconds(10), 1760);
    EXPECT_EQ(stereo48.bytesPerMilliseconds(10), 1920);
    // 1000 bytes are 500 mono frames, and 500 / 48 = 10.4 is rounded down to 10.
    EXPECT_EQ(mono48.millisecondsPerBytes(1000), 10);
    EXPECT_EQ(mono48.framesPerMilliseconds(20), 960);
    EXPECT_EQ(mono48.millisecondsPerFrames(480), 10);
    EXPECT_EQ(stereo48.bytesPerFrame(), 4);

    // A rate of 0 makes the format invalid. Every conversion then answers 0, including the two
    // from bytes or frames to time, which would otherwise have to divide by zero frames per
    // millisecond.
    const AudioFrameFormat invalid(AudioFrameFormat::Int16, 0, 2);
    EXPECT_FALSE(invalid.isValid());
    EXPECT_EQ(invalid.bytesPerMilliseconds(10), 0);
    EXPECT_EQ(invalid.millisecondsPerBytes(1000), 0);
    EXPECT_EQ(invalid.framesPerMilliseconds(10), 0);
    EXPECT_EQ(invalid.millisecondsPerFrames(480), 0);
}

// The planar twin of a format has the same sample size; only the layout differs.
TEST(AudioFrameFormatTest, SampleFormatTable)
{
    struct Case
    {
        AudioFrameFormat::SampleFormat format;
        int bytes;
        bool planar;
    };
    const Case cases[] = {{AudioFrameFormat::UInt8, 1, false},  {AudioFrameFormat::UInt8P, 1, true},
                          {AudioFrameFormat::Int16, 2, false},  {AudioFrameFormat::Int16P, 2, true},
                          {AudioFrameFormat::Int32, 4, false},  {AudioFrameFormat::Int32P, 4, true},
                          {AudioFrameFormat::Int64, 8, false},  {AudioFrameFormat::Int64P, 8, true},
                          {AudioFrameFormat::Float, 4, false},  {AudioFrameFormat::FloatP, 4, true},
                          {AudioFrameFormat::Double, 8, false}, {AudioFrameFormat::DoubleP, 8, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.format));
        EXPECT_EQ(AudioFrameFormat::bytesPerSample(c.format), c.bytes);
        EXPECT_EQ(AudioFrameFormat::isPlanar(c.format), c.planar);
    }
    EXPECT_EQ(AudioFrameFormat::bytesPerSample(AudioFrameFormat::Invalid), 0);
    // A number cast to the enum that stands for no known format must get the harmless answers, 0
    // bytes and not planar, rather than index past a table.
    EXPECT_EQ(AudioFrameFormat::bytesPerSample(AudioFrameFormat::SampleFormat(13)), 0);
    EXPECT_FALSE(AudioFrameFormat::isPlanar(AudioFrameFormat::SampleFormat(13)));
    // The member isPlanar() also asks for a valid format: the same planar sample format gives
    // false at a rate of 0 and true at 48000, even with a single channel.
    EXPECT_FALSE(AudioFrameFormat(AudioFrameFormat::Int16P, 0, 1).isPlanar());
    EXPECT_TRUE(AudioFrameFormat(AudioFrameFormat::Int16P, 48000, 1).isPlanar());

    // QDebug puts a space after each item, hence the double spaces in the expected text and the
    // trimming of its end.
    QString text;
    QDebug(&text) << AudioFrameFormat(AudioFrameFormat::FloatP, 48000, 2);
    EXPECT_EQ(text.trimmed().toStdString(), ("Sample Format:  FloatP , Sample Rate:  48000 , Channel count:  2"));
}

// The peak is the highest sample on the positive side, scaled to 0..1; negative samples do not
// count, so a frame of nothing but negative values has volume 0 even at -32768.
TEST(AudioFrameTest, VolumeFollowsThePeakOnALogCurve)
{
    const AudioFrameFormat int16(AudioFrameFormat::Int16, 48000, 1);
    EXPECT_EQ(AudioFrame().volume(), 0.0);
    EXPECT_EQ(AudioFrame(int16, QByteArray()).volume(), 0.0);
    EXPECT_EQ(AudioFrame(int16, samples<qint16>({-32768, -5, -1})).volume(), 0.0);
    EXPECT_DOUBLE_EQ(AudioFrame(int16, samples<qint16>({-3, 32767, 7})).volume(), 1.0);
    // A float sample may exceed full scale; the peak is held at 1.
    EXPECT_DOUBLE_EQ(AudioFrame(AudioFrameFormat(AudioFrameFormat::Float, 48000, 1), samples<float>({2.0f})).volume(),
                     1.0);
    // The curve is (log10(0.1 + 9.9 * peak) + 1) / 2. A peak of 0 gives log10(0.1) = -1 and so 0,
    // a peak of 1 gives log10(10) = 1 and so 1, and 0.5 gives about 0.85.
    const double half = (std::log10(0.1 + 9.9 * 0.5) + 1.0) / 2.0;
    // Both channels share one peak: 0.5 wins, because -0.9 is negative although it is larger in
    // size.
    EXPECT_NEAR(AudioFrame(AudioFrameFormat(AudioFrameFormat::Double, 48000, 2), samples<double>({0.5, -0.9})).volume(),
                half, 1e-12);
    EXPECT_NEAR(AudioFrame(AudioFrameFormat(AudioFrameFormat::UInt8, 8000, 1), samples<quint8>({255})).volume(), 1.0,
                1e-12);
    // Without a valid format the bytes cannot be read as samples, so the volume is 0 whatever they
    // hold.
    EXPECT_EQ(AudioFrame(AudioFrameFormat(), QByteArray(8, 'x')).volume(), 0.0);

    // The level is cached in the frame and travels with copies.
    AudioFrame frame(int16, samples<qint16>({32767}));
    // Called for its side effect: this is what fills the cache.
    frame.volume();
    // Zero samples would give volume 0 if it were worked out again, so the 1.0 below can only be
    // the stored level. Code that changes m_data after asking for the volume keeps the old one.
    frame.m_data = samples<qint16>({0});
    EXPECT_DOUBLE_EQ(AudioFrame(frame).volume(), 1.0);
}

// A null packet still carries a usable duration, so m_isNull is the field that tells it apart. The
// durations count frames at 48 kHz: 60 ms * 48 = 2880.
TEST(AudioPacketTest, DefaultsAndValues)
{
    const AudioPacket none;
    EXPECT_TRUE(none.m_isNull);
    EXPECT_EQ(none.m_duration, AudioPacket::Duration20ms);
    EXPECT_EQ(int(AudioPacket::Duration60ms), 2880);
    const AudioPacket packet(AudioFrameFormat(AudioFrameFormat::Int16, 48000, 1), AudioPacket::Duration10ms, 7, 480,
                             "opus");
    EXPECT_FALSE(packet.m_isNull);
    EXPECT_EQ(packet.m_rtpTimestamp, 480u);
}

// A rate given as a double is held between 0.001 and 1000 and also kept as a count of thousandths:
// 29.97 becomes 29970.
TEST(FrameRateTest, CreationClampsAndKeepsTheRationalForm)
{
    // NaN belongs in this list because every ordered comparison with it is false, so a clamp has
    // to be written with it in mind to land on the lower bound.
    for (double fps : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN()}) {
        const FrameRate rate = FrameRate::createFrom(fps);
        EXPECT_DOUBLE_EQ(rate.m_framesPerSecond, 0.001);
        EXPECT_EQ(rate.m_numerator, 1u);
        EXPECT_EQ(rate.m_denominator, 1000u);
    }
    const FrameRate high = FrameRate::createFrom(5000.0);
    EXPECT_DOUBLE_EQ(high.m_framesPerSecond, 1000.0);
    EXPECT_EQ(high.m_numerator, 1000000u);
    EXPECT_EQ(FrameRate::createFrom(29.97).m_numerator, 29970u);

    // The exact form of a broadcast rate survives: 30000/1001 is kept as given, not rounded to
    // 29970/1000.
    const FrameRate ntsc = FrameRate::createFrom(30000u, 1001u);
    EXPECT_NEAR(ntsc.m_framesPerSecond, 29.97, 0.001);
    EXPECT_EQ(ntsc.m_numerator, 30000u);
    // A zero denominator must not cause a division: the rate falls back to 1 per second, while the
    // fraction stays 0/0 as given.
    const FrameRate zeros = FrameRate::createFrom(0u, 0u);
    EXPECT_DOUBLE_EQ(zeros.m_framesPerSecond, 1.0);
    EXPECT_EQ(zeros.m_numerator, 0u);
    EXPECT_EQ(zeros.m_denominator, 0u);

    // Both are 30 frames per second, but one is held in thousandths and the other as 30/1.
    // Equality looks at the fraction too, ordering does not, so the two are unequal although
    // neither is less. A sorted container using this order would take them for the same key.
    const FrameRate a = FrameRate::createFrom(30.0);
    const FrameRate b = FrameRate::createFrom(30u, 1u);
    EXPECT_NE(a, b);
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_EQ(a, FrameRate::createFrom(30.0));
    EXPECT_DOUBLE_EQ(a.frameDurationInMillis(), 1000.0 / 30.0);
    EXPECT_TRUE(FrameRate().m_isNull);
    // A null rate must stay distinct from the lowest real rate.
    EXPECT_NE(FrameRate(), FrameRate(0.001));
}

// resolution() is the size as displayed, m_resolution the size as stored. A quarter turn swaps
// width and height, mirroring alone does not.
TEST(FileMetadataTest, DisplayedResolutionAndEquality)
{
    const VideoFileMetadata rotated("file:///a.mp4", "mov,mp4", QSize(1920, 1080), FrameRate::createFrom(25.0),
                                    Transform(false, Transform::Rotate90), 1.0 / 90000, 5000);
    EXPECT_EQ(rotated.resolution(), QSize(1080, 1920));
    VideoFileMetadata mirrored = rotated;
    mirrored.m_transform = Transform(true, Transform::Rotate0);
    EXPECT_EQ(mirrored.resolution(), QSize(1920, 1080));
    EXPECT_NE(rotated, mirrored);
    EXPECT_EQ(VideoFileMetadata().m_resolution, QSize(-1, -1));

    // NaN differs from itself, so metadata holding one is not equal even to the same object. Code
    // that looks for changes by comparing would see one each time.
    const AudioFileMetadata nan("u", "mp3", AudioFrameFormat(), std::numeric_limits<double>::quiet_NaN(), 0);
    EXPECT_NE(nan, nan);
    const AudioFileMetadata audio("u", "mp3", AudioFrameFormat(AudioFrameFormat::FloatP, 44100, 2), 1.0 / 44100, 9);
    EXPECT_EQ(audio, AudioFileMetadata(audio));
}

// Odd sizes are rounded down in the halved colour planes: 641 x 481 gives 320 x 240. A plane that
// does not exist answers -1 instead of failing.
TEST(VideoFrameFormatTest, PlaneGeometry)
{
    const VideoFrameFormat yuv(VideoFrameFormat::YUV420P, QSize(641, 481));
    EXPECT_EQ(yuv.planeCount(), 3);
    EXPECT_EQ(yuv.bytesPerLine(0), 641);
    EXPECT_EQ(yuv.bytesPerLine(1), 320);
    EXPECT_EQ(yuv.linesPerPlane(2), 240);
    EXPECT_EQ(yuv.bytesPerLine(3), -1);
    EXPECT_EQ(yuv.resolutionPerPlane(3), QSize(-1, -1));

    // The second plane holds 320 pairs of colour samples per line, 2 bytes a pair, so its line is
    // as long in bytes as that of the first plane.
    const VideoFrameFormat nv12(VideoFrameFormat::NV12, QSize(640, 480));
    EXPECT_EQ(nv12.bytesPerLine(1), 640);
    EXPECT_EQ(nv12.bytesPerPixel(1), 2);
    EXPECT_EQ(nv12.linesPerPlane(1), 240);
    EXPECT_EQ(nv12.resolutionPerPlane(1), QSize(320, 240));

    // Packed into a single plane at 2 bytes per pixel: 640 * 2 = 1280.
    const VideoFrameFormat uyvy(VideoFrameFormat::UYVY, QSize(640, 480));
    EXPECT_EQ(uyvy.bytesPerLine(0), 1280);
    EXPECT_FALSE(uyvy.containsPlane(1));
    // Compressed data has no fixed line length, so it counts as one line of 0 bytes; a buffer size
    // worked out from these two would be 0.
    const VideoFrameFormat jpeg(VideoFrameFormat::JPEG, QSize(640, 480));
    EXPECT_EQ(jpeg.bytesPerLine(0), 0);
    EXPECT_EQ(jpeg.linesPerPlane(0), 1);
    EXPECT_EQ(VideoFrameFormat(VideoFrameFormat::RGB32, QSize(10, 2)).bytesPerLine(0), 40);

    const VideoFrameFormat none;
    EXPECT_FALSE(none.isValid());
    // The count is -1, not 0, for an invalid format, so a caller must not use it as a size
    // unchecked.
    EXPECT_EQ(none.planeCount(), -1);
    EXPECT_FALSE(none.containsPlane(0));
    EXPECT_FALSE(nv12.containsPlane(-1));
    EXPECT_FALSE(VideoFrameFormat(VideoFrameFormat::NV12, QSize(0, 480)).isValid());

    QString text;
    QDebug(&text) << uyvy;
    EXPECT_EQ(text.trimmed().toStdString(), ("Pixel Format:  UYUV , Frame Size:  QSize(640, 480)"));
}

TEST(VideoFrameTest, NullAndEmptyFrames)
{
    const VideoFrame none;
    EXPECT_TRUE(none.m_isNull);
    EXPECT_EQ(none.m_timestamp, -1);
    // A frame built with a timestamp is not null even when its data pointer is. Callers that need
    // a picture must check the data as well, and here get an invalid format and a null image.
    const VideoFrame empty(VideoFrameDataPtr(), 5, true);
    EXPECT_FALSE(empty.m_isNull);
    EXPECT_EQ(empty.videoFrameFormat(), VideoFrameFormat());
    EXPECT_TRUE(empty.toImage().isNull());
    EXPECT_TRUE(QMetaType::fromType<VideoFrame>().isValid());
}

// -1 marks a value that was not set, since 0 is a real stream index and a real timestamp.
TEST(VideoPacketTest, Defaults)
{
    const VideoPacket packet;
    EXPECT_TRUE(packet.m_isNull);
    EXPECT_EQ(packet.m_streamIndex, -1);
    EXPECT_EQ(packet.m_pts, -1);
    EXPECT_EQ(packet.m_timeBase, QSize(-1, -1));
    EXPECT_TRUE(packet.m_extraDataList.isEmpty());
}

// The expected bytes are spelled out, not produced by the code under test, so a change of the
// format fails here even if writing and reading still agree with each other.
TEST(VideoPacketExtraDataTest, GoldenByteForms)
{
    // Type byte of UInt8 (3), the item type, then ByteArray (24) with a 32-bit length.
    const VideoPacketExtraData item(VideoPacketExtraData::AVPacketSideData, "ab");
    // The length is little-endian, 02000000 for the two bytes of "ab", which makes the item 3 + 4
    // + 2 = 9 bytes long.
    const QByteArray itemBytes = QByteArray::fromHex("03" "01" "18" "02000000" "6162");
    EXPECT_EQ(item.toByteArray(), itemBytes);
    // A default item writes nothing, unlike an item with a type and an empty payload, which still
    // takes 7 bytes.
    EXPECT_TRUE(VideoPacketExtraData().toByteArray().isEmpty());

    VideoPacketExtraDataList list;
    list << item << VideoPacketExtraData(VideoPacketExtraData::AVPacketSideData, QByteArray());
    const QByteArray secondBytes = QByteArray::fromHex("03" "01" "18" "00000000");
    // A list is its items one after the other, each wrapped as a ByteArray with its own length (9
    // and 7 here); no item count comes first.
    const QByteArray listBytes = QByteArray::fromHex("18" "09000000") + itemBytes + QByteArray::fromHex("18" "07000000")
                                 + secondBytes;
    EXPECT_EQ(list.toByteArray(), listBytes);

    VideoPacketExtraDataList back;
    ASSERT_TRUE(VideoPacketExtraDataList::fromByteArray(listBytes, &back));
    EXPECT_EQ(back, list);

    VideoPacketExtraDataList emptyBack;
    // Filled beforehand to show that a successful read replaces what the list held.
    emptyBack << item;
    EXPECT_TRUE(VideoPacketExtraDataList().toByteArray().isEmpty());
    // No bytes are a valid empty list, though for a single item they are an error.
    EXPECT_TRUE(VideoPacketExtraDataList::fromByteArray(QByteArray(), &emptyBack));
    EXPECT_TRUE(emptyBack.isEmpty());
}

TEST(VideoPacketExtraDataTest, MalformedBytesAreRefusedWithoutChangingTheOutput)
{
    const VideoPacketExtraData original(VideoPacketExtraData::AVPacketSideData, "keep");
    // Well formed as arguments, a UInt8 and then a ByteArray, so that only the type number 2 can
    // be the reason for refusing it.
    ArgList wrongType;
    wrongType.appendUInt8(2);
    wrongType.appendByteArray("x");

    struct Case
    {
        QByteArray bytes;
        QString warning;
    };
    const Case cases[] = {
        {QByteArray(), "Error deserialising VideoPacketExtraData"},
        {QByteArray::fromHex("ff"), "Error deserialising VideoPacketExtraData"},
        {wrongType.data(), "Error deserialising VideoPacketExtraData, invalid VideoPacketExtraData::Type: 2"},
    };
    for (const Case &c : cases) {
        // A new capture for each case keeps the message of one from satisfying the next; the first
        // two expect the same text.
        testkit::LogCapture log;
        VideoPacketExtraData out = original;
        EXPECT_FALSE(VideoPacketExtraData::fromByteArray(c.bytes, &out));
        EXPECT_EQ(out, original);
        EXPECT_TRUE(log.contains(c.warning)) << log.messages().join('\n').toStdString();
    }

    VideoPacketExtraDataList keep;
    keep << original;
    {
        testkit::LogCapture log;
        EXPECT_FALSE(VideoPacketExtraDataList::fromByteArray(QByteArray::fromHex("ff00"), &keep));
        EXPECT_TRUE(log.contains("Error deserializing VideoPacketExtraDataList"));
    }
    {
        // The first item is good and the second is not. The whole list must be refused, and the
        // good item must not have been added to `keep` on the way.
        ArgList withBadItem;
        withBadItem.appendByteArray(original.toByteArray());
        withBadItem.appendByteArray(wrongType.data());
        testkit::LogCapture log;
        EXPECT_FALSE(VideoPacketExtraDataList::fromByteArray(withBadItem.data(), &keep));
        EXPECT_TRUE(log.containsSubstring("invalid VideoPacketExtraData::Type: 2"));
    }
    // Checked once after both refusals. The size comes first and ends the test when wrong, because
    // first() needs a list that is not empty.
    ASSERT_EQ(keep.size(), 1);
    EXPECT_EQ(keep.first(), original);
}
