/*
 * Pins down the byte form of an encoded frame, and the validity rules and texts of the frame
 * types. The expected bytes are built by hand with a small writer instead of by the serializer, so
 * a change to the format that is made alike in writing and reading still fails. The same bytes,
 * damaged in various ways, then drive the error cases, where both the resulting frame and its log
 * line are checked. The last tests cover texts and the numeric values of the codec types.
 */
#include "video_stream_kit/EncodedVideoFrame.h"
#include "video_stream_kit/VideoFrame.h"

#include "testkit/LogCapture.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// The byte form written by hand: one type byte, then the little-endian payload.
struct Bytes
{
    QByteArray data;

    // The type byte is a parameter because signed and unsigned numbers differ in nothing else;
    // uint32() passes 7 and reuses the rest. Each writer returns the object, so calls chain in the
    // order of the bytes.
    Bytes &int32(qint32 value, char type = 6)
    {
        data.append(type);
        char raw[4];
        qToLittleEndian(value, raw);
        data.append(raw, 4);
        return *this;
    }
    Bytes &uint32(quint32 value) { return int32(qint32(value), 7); }
    // One type byte covers both numbers: width, then height, four bytes each, nine bytes in all.
    Bytes &size(int width, int height)
    {
        data.append(char(30));
        char raw[8];
        qToLittleEndian(qint32(width), raw);
        qToLittleEndian(qint32(height), raw + 4);
        data.append(raw, 8);
        return *this;
    }
    Bytes &boolean(bool value)
    {
        data.append(char(1));
        data.append(char(value ? 1 : 0));
        return *this;
    }
    // The length stands before the content, so a reader can tell when the content was cut short.
    Bytes &bytes(const QByteArray &value)
    {
        data.append(char(24));
        char raw[4];
        qToLittleEndian(qint32(value.size()), raw);
        data.append(raw, 4);
        data.append(value);
        return *this;
    }
};

// The lengths, 10 and 15 bytes, come back as dataSize in the expected text of the Texts test.
const QByteArray BaseData("base-layer");
const QByteArray TopData("top-layer-bytes");

// Must agree field by field with handWritten(), which spells out the same frame as bytes.
EncodedVideoFrame twoLayerFrame()
{
    EncodedVideoFrame frame(VideoCodecType::VP9, 77, QSize(640, 360),
                            {EncodedVideoFrameSVCLayer(QSize(320, 180), 100, BaseData),
                             EncodedVideoFrameSVCLayer(QSize(640, 360), 400, TopData)},
                            true);
    frame.userData = QByteArray("abc");
    return frame;
}

// The two-layer frame as written by hand, with the layer count to claim.
QByteArray handWritten(qint32 layerCount = 2, qint32 codec = 1)
{
    // Counted from 0, the elements are codec, sequence number, size, key flag and layer count at 0
    // to 4, the layers at 5 to 7 and 8 to 10, and the user data at 11. The indexes in the expected
    // log lines rest on this order. The layer count is written as given, whether or not it fits
    // the two layers that follow.
    return Bytes()
        .int32(codec)
        .uint32(77)
        .size(640, 360)
        .boolean(true)
        .int32(layerCount)
        .size(320, 180)
        .uint32(100)
        .bytes(BaseData)
        .size(640, 360)
        .uint32(400)
        .bytes(TopData)
        .bytes("abc")
        .data;
}

} // namespace

TEST(EncodedVideoFrameTest, TwoLayerFrameMatchesTheHandWrittenBytesAndReadsBack)
{
    const QByteArray expected = handWritten();
    // The header takes 5 + 5 + 9 + 2 + 5 = 26 bytes. Each layer adds 9 + 5 + 5 = 19 besides its
    // data, and the user data a 5-byte prefix and 3 bytes: 97 in total.
    EXPECT_EQ(expected.size(), 26 + 2 * 19 + BaseData.size() + TopData.size() + 5 + 3);
    EXPECT_EQ(twoLayerFrame().toByteArray(), expected);

    const EncodedVideoFrame read = EncodedVideoFrame::fromByteArray(expected);
    ASSERT_FALSE(read.isNull());
    EXPECT_TRUE(read.isValid());
    EXPECT_EQ(read.codecType, VideoCodecType::VP9);
    EXPECT_EQ(read.sequenceNumber, 77u);
    EXPECT_EQ(read.originalFrameSize, QSize(640, 360));
    EXPECT_TRUE(read.isKeyFrame);
    // The count has to be asserted first, since the lines below index into the list.
    ASSERT_EQ(read.layers.size(), 2);
    EXPECT_EQ(read.layers[0].resolution, QSize(320, 180));
    EXPECT_EQ(read.layers[0].bitrate, 100u);
    EXPECT_EQ(read.layers[0].data, BaseData);
    EXPECT_EQ(read.layers[1].resolution, QSize(640, 360));
    EXPECT_EQ(read.layers[1].bitrate, 400u);
    EXPECT_EQ(read.layers[1].data, TopData);
    EXPECT_EQ(read.userData, QByteArray("abc"));
    EXPECT_EQ(read.maxResolution(), QSize(640, 360));
}

TEST(EncodedVideoFrameTest, NullFrameIsEmptyAndEmptyBytesReadAsNull)
{
    // A null frame is written as no bytes at all, and no bytes read back as a null frame, though
    // with a log line.
    EXPECT_TRUE(EncodedVideoFrame().toByteArray().isEmpty());
    testkit::LogCapture log;
    const EncodedVideoFrame read = EncodedVideoFrame::fromByteArray(QByteArray());
    EXPECT_TRUE(read.isNull());
    EXPECT_FALSE(read.isValid());
    EXPECT_EQ(read.maxResolution(), QSize(-1, -1));
    EXPECT_TRUE(log.contains(QStringLiteral("Data is empty")));
}

TEST(EncodedVideoFrameTest, MalformedBytesGiveANullFrameWithTheirLogLine)
{
    QByteArray cut = handWritten();
    // The user data still claims three bytes but two are left, so parsing fails as a whole and the
    // message carries no index.
    cut.chop(1);
    QByteArray trailing = handWritten();
    // A further element after the user data is tolerated: the frame still reads as valid.
    trailing.append(Bytes().int32(5).data);

    // A claimed count of 3 makes the reader look for a third layer at index 11, where the user
    // data stands; a count of -1 fails at that index too. The header-only bytes end after index 1,
    // so index 2 is reported. An int32 in place of the key flag is refused at index 3, as types
    // are not converted.
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString logStart; // empty: the frame reads
    } cases[] = {
        {"last byte cut", cut, QStringLiteral("Corrupted args data")},
        {"one layer too many", handWritten(3), QStringLiteral("Wrong args at index 11: \"")},
        {"negative layer count", handWritten(-1), QStringLiteral("Wrong args at index 11: \"")},
        {"header only", Bytes().int32(1).uint32(5).data, QStringLiteral("Wrong args at index 2: \"")},
        {"key flag of another type", Bytes().int32(1).uint32(5).size(2, 2).int32(1).data,
         QStringLiteral("Wrong args at index 3: \"")},
        {"elements after the user data", trailing, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testkit::LogCapture log;
        const EncodedVideoFrame read = EncodedVideoFrame::fromByteArray(c.bytes);
        if (c.logStart.isEmpty()) {
            EXPECT_TRUE(read.isValid());
            continue;
        }
        EXPECT_TRUE(read.isNull());
        ASSERT_EQ(log.messages(QtCriticalMsg).size(), 1);
        // Only the start is compared, because the message goes on with details of the failing
        // input.
        EXPECT_TRUE(log.messages(QtCriticalMsg).first().startsWith(c.logStart)) << log.messages().join('\n').toStdString();
    }
}

TEST(EncodedVideoFrameTest, UnknownCodecValueReadsAsNone)
{
    testkit::LogCapture log;
    // An unknown codec does not make the frame null. It reads as None with a log line, so callers
    // have to look at the codec type as well.
    const EncodedVideoFrame read = EncodedVideoFrame::fromByteArray(handWritten(2, 7));
    EXPECT_FALSE(read.isNull());
    EXPECT_EQ(read.codecType, VideoCodecType::None);
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Unexpected value: 7")));
}

TEST(EncodedVideoFrameTest, ValidityAndLargestLayer)
{
    EncodedVideoFrame threeLayers(VideoCodecType::VP9, 1, QSize(1920, 1080),
                                  {EncodedVideoFrameSVCLayer(QSize(480, 270), 10, "a"),
                                   EncodedVideoFrameSVCLayer(QSize(960, 540), 40, "b"),
                                   EncodedVideoFrameSVCLayer(QSize(1920, 1080), 160, "c")},
                                  false);
    EXPECT_TRUE(threeLayers.isValid());
    EXPECT_EQ(threeLayers.maxResolution(), QSize(1920, 1080));

    EncodedVideoFrame zeroBitrate = threeLayers;
    // One layer without a bitrate is enough to make the whole frame invalid.
    zeroBitrate.layers[1].bitrate = 0;
    EXPECT_FALSE(zeroBitrate.isValid());

    // Null and invalid are separate states: a frame without layers is invalid, yet it is not null.
    const EncodedVideoFrame noLayers(VideoCodecType::VP9, 1, QSize(4, 4), {}, false);
    EXPECT_FALSE(noLayers.isValid());
    EXPECT_FALSE(noLayers.isNull());
    EXPECT_EQ(EncodedVideoFrame::fromByteArray(noLayers.toByteArray()).layers.size(), 0);

    QImage image(4, 4, QImage::Format_RGB32);
    // A frame needs both a nonzero sequence number and an image; either one alone is not enough.
    EXPECT_FALSE(VideoFrame(0, image).isValid());
    EXPECT_FALSE(VideoFrame(3, QImage()).isValid());
    EXPECT_TRUE(VideoFrame(3, image).isValid());
}

TEST(EncodedVideoFrameTest, Texts)
{
    QImage image(8, 6, QImage::Format_ARGB32);
    VideoFrame frame(9, image);
    frame.userData = "xy";
    EXPECT_EQ(frame.toString(),
              QStringLiteral("VideoFrame[sequenceNumber=9,frameImage=(format=Format_ARGB32,resolution=8x6),"
                             "userData=(size=2)]"));
    EXPECT_EQ(VideoFrame().toString(), QStringLiteral("VideoFrame[invalid]"));
    EXPECT_EQ(EncodedVideoFrame().toString(), QStringLiteral("EncodedVideoFrame[Null]"));
    EXPECT_EQ(EncodedVideoFrameSVCLayer().toString(), QStringLiteral("EncodedVideoFrameSVCLayer[Invalid]"));
    EXPECT_EQ(twoLayerFrame().toString(),
              QStringLiteral("EncodedVideoFrame[codecType=VideoCodecType::VP9,sequenceNumber=77,originalFrameSize="
                             "640x360,layers=(EncodedVideoFrameSVCLayer[resolution=320x180,bitrate=100,dataSize=10]"
                             "EncodedVideoFrameSVCLayer[resolution=640x360,bitrate=400,dataSize=15]),isKeyFrame=true,"
                             "userDataSize=3]"));
}

TEST(VideoCodecTypeTest, NamesAndConversion)
{
    // These numbers are part of the byte form, so renumbering a codec would change how stored
    // frames read. The constructor keeps an unknown value and shows it in the text.
    struct Case
    {
        qint32 value;
        const char *text;
        const char *shortName;
    } cases[] = {
        {0, "VideoCodecType::None", "None"},
        {1, "VideoCodecType::VP9", "VP9"},
        {2, "VideoCodecType::FFMPEG_H264", "FFMPEG_H264"},
        {3, "VideoCodecType::FFMPEG_HEVC", "FFMPEG_HEVC"},
        {4, "VideoCodecType::FFMPEG_VP9", "FFMPEG_VP9"},
        {5, "Unknown(5)", "Unknown(5)"},
        {-1, "Unknown(-1)", "Unknown(-1)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(VideoCodecType(c.value).toString(), QLatin1String(c.text));
        EXPECT_EQ(VideoCodecType(c.value).shortName(), QLatin1String(c.shortName));
    }
    // The order is compared too, and it is not the numeric one.
    EXPECT_EQ(VideoCodecType::all(), (QList<VideoCodecType>{VideoCodecType::VP9, VideoCodecType::FFMPEG_VP9,
                                                            VideoCodecType::FFMPEG_H264, VideoCodecType::FFMPEG_HEVC,
                                                            VideoCodecType::None}));
    // Unlike the constructor, fromInt() replaces an unknown value with None and logs it; a known
    // value logs nothing.
    testkit::LogCapture log;
    EXPECT_EQ(VideoCodecType::fromInt(3), VideoCodecType::FFMPEG_HEVC);
    EXPECT_TRUE(log.messages().isEmpty());
    EXPECT_EQ(VideoCodecType::fromInt(-2), VideoCodecType::None);
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Unexpected value: -2")));
}
