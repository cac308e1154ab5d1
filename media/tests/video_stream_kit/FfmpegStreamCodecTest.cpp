/*
 * Runs the FFmpeg encoder and decoder directly, without the stream classes or a worker thread.
 * Pictures go through the encoder, each resulting layer goes to the decoder, and the output is
 * matched with its source by sequence number, since a codec may hand out frames later than it took
 * them. Other tests cover the size arithmetic, the padding of pictures and the input both classes
 * refuse. Tests that encode are skipped where FFmpeg has no H.264 encoder.
 */
#include "TestPictures.h"

#include "video_stream_kit/impl/FFMPEGDecoder.h"
#include "video_stream_kit/impl/FFMPEGEncoder.h"

#include "AVPacketPtr.h"
#include "serialization/ArgList.h"
#include "testkit/LogCapture.h"

#include <QMap>

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
}

using namespace video_stream_kit_impl;
using namespace video_stream_test;

namespace {

// Fixes everything but size and key frame distance, so a test changes just what it is about.
VideoFramesEncoderConfig h264Config(QSize size, quint32 keyFrameDistance = 30)
{
    return VideoFramesEncoderConfig(VideoCodecType::FFMPEG_H264, size, FrameRate(25, 1), 2000, keyFrameDistance, false,
                                    false);
}

// Whether FFmpeg offers an H.264 encoder depends on how it was built, so this is asked at run
// time.
bool hasH264Encoder()
{
    return avcodec_find_encoder(AV_CODEC_ID_H264) != nullptr;
}

} // namespace

TEST(FfmpegStreamCodecTest, H264RoundTripKeepsSequenceNumbersUserDataAndColours)
{
    if (!hasH264Encoder())
        GTEST_SKIP() << "no H.264 encoder";
    const QSize size(320, 240);
    FFMPEGEncoder encoder;
    ASSERT_TRUE(encoder.configure(h264Config(size)));
    FFMPEGDecoder decoder(VideoCodecType::FFMPEG_H264);
    ASSERT_TRUE(decoder.isValid());

    QList<VideoFrame> sources;
    QList<VideoFrame> decoded;
    for (quint32 n = 1; n <= 30; ++n) {
        // Numbers go up in steps of three, so a codec that counted frames itself instead of
        // carrying the number along would be noticed. Odd n gives the red and blue picture, even n
        // the moving one.
        VideoFrame frame(n * 3, n % 2 ? redBluePicture(size) : movingPicture(size, int(n)));
        frame.userData = QByteArray("user-") + QByteArray::number(n);
        sources.append(frame);
        QList<EncodedVideoFrame> encoded;
        // Success is not demanded, because a codec may take a frame and give nothing back yet.
        // Only Failure ends the test.
        ASSERT_NE(encoder.encodeFrame(frame, &encoded), VideoFramesEncoder::Failure);
        for (const EncodedVideoFrame &e : encoded) {
            EXPECT_EQ(e.codecType, VideoCodecType::FFMPEG_H264);
            ASSERT_EQ(e.layers.size(), 1);
            // The layer is the packet's ArgList form.
            ArgList args;
            ASSERT_TRUE(ArgList::fromByteArray(e.layers[0].data, &args));
            const ffmpeg_toolkit::AVPacketPtr packet = ffmpeg_toolkit::AVPacketPtr::fromArgs(args);
            // The packet's timestamp carries the sequence number through the codec.
            EXPECT_EQ(quint32(packet->pts), e.sequenceNumber);
            QList<VideoFrame> out;
            ASSERT_NE(decoder.decodeFrame(e, &out), VideoFramesDecoder::Failure);
            decoded.append(out);
        }
    }
    // Nothing flushes the codecs at the end, so frames they still hold are missing. Twenty of
    // thirty are enough.
    ASSERT_GE(decoded.size(), 20);
    for (const VideoFrame &frame : decoded) {
        // Undoes the numbering above: 30 / 3 - 1 is index 9. The range check comes before the
        // access, so a wrong number fails the test instead of reading outside the list.
        const qsizetype index = frame.sequenceNumber / 3 - 1;
        ASSERT_TRUE(index >= 0 && index < sources.size());
        const VideoFrame &source = sources[index];
        EXPECT_EQ(frame.sequenceNumber, source.sequenceNumber);
        EXPECT_EQ(frame.userData, source.userData);
        ASSERT_EQ(frame.frameImage.size(), size);
        EXPECT_GT(psnr(frame.frameImage, source.frameImage), 30.0) << frame.sequenceNumber;
        // The number n * 3 is odd exactly when n is, so this picks the red and blue pictures.
        // Columns 60 and 260 lie well away from the colour edge at 160.
        if (source.sequenceNumber % 2 == 1) {
            EXPECT_TRUE(isReddish(frame.frameImage.pixel(60, 120)));
            EXPECT_TRUE(isBluish(frame.frameImage.pixel(260, 120)));
        }
    }
}

TEST(FfmpegStreamCodecTest, ForcedKeyFrameIsFlagged)
{
    if (!hasH264Encoder())
        GTEST_SKIP() << "no H.264 encoder";
    const QSize size(160, 128);
    FFMPEGEncoder encoder;
    // Without a periodic distance, the key frames to expect are the first and the forced one.
    ASSERT_TRUE(encoder.configure(h264Config(size, VideoFramesEncoderConfig::NoKeyFrameDistance)));
    QMap<quint32, bool> keys;
    for (quint32 n = 1; n <= 24; ++n) {
        // The request comes before frame 12 is passed in and applies to that frame.
        if (n == 12)
            encoder.forceKeyFrame();
        QList<EncodedVideoFrame> encoded;
        encoder.encodeFrame(VideoFrame(n, movingPicture(size, int(n))), &encoded);
        for (const EncodedVideoFrame &e : encoded)
            keys.insert(e.sequenceNumber, e.isKeyFrame);
    }
    // value() returns false for a missing number, so this separates a frame that never came out
    // from one without the flag.
    ASSERT_TRUE(keys.contains(1) && keys.contains(12));
    EXPECT_TRUE(keys.value(1));
    EXPECT_TRUE(keys.value(12));
    int keyCount = 0;
    for (bool key : keys)
        keyCount += key ? 1 : 0;
    // The total shows that the request does not stick to later frames.
    EXPECT_EQ(keyCount, 2);
}

TEST(FfmpegStreamCodecTest, ContextSizesAndFitting)
{
    // Both sides go up to a multiple of 16: 1366 becomes 86 * 16 = 1376, while 768, 1280 and 720
    // already fit.
    EXPECT_EQ(FFMPEGEncoder::contextSize(QSize(1366, 768)), QSize(1376, 768));
    EXPECT_EQ(FFMPEGEncoder::contextSize(QSize(1280, 720)), QSize(1280, 720));
    // The height is the tighter limit here: 1280 * 720 / 1024 = 900. The aspect ratio is kept, and
    // a smaller picture is not enlarged, as the 640 x 480 case shows.
    EXPECT_EQ(FFMPEGEncoder::fittedImageSize(QSize(1280, 1024), QSize(1280, 720)), QSize(900, 720));
    EXPECT_EQ(FFMPEGEncoder::fittedImageSize(QSize(1920, 1080), QSize(1280, 720)), QSize(1280, 720));
    EXPECT_EQ(FFMPEGEncoder::fittedImageSize(QSize(640, 480), QSize(1280, 720)), QSize(640, 480));
}

TEST(FfmpegStreamCodecTest, ThePictureFillsTheWholeContext)
{
    QImage image(5, 3, QImage::Format_RGB32);
    // Each of the fifteen pixels gets its own colour, so a shifted row or column cannot pass.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, y, qRgb(x * 40, y * 80, 7));
    const QImage picture = FFMPEGEncoder::contextPicture(image, QSize(16, 16));
    ASSERT_EQ(picture.size(), QSize(16, 16));
    for (int y = 0; y < 16; ++y) {
        // Past the source's edge its last column and row repeat: position (10, 1) has the colour
        // of (4, 1).
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(picture.pixel(x, y), image.pixel(std::min(x, 4), std::min(y, 2))) << x << "," << y;
    }
    // Other formats arrive as RGB32.
    EXPECT_EQ(FFMPEGEncoder::contextPicture(image.convertToFormat(QImage::Format_RGB888), QSize(16, 16)).format(),
              QImage::Format_RGB32);
}

TEST(FfmpegStreamCodecTest, OddSizesRoundTripToTheSourceSize)
{
    if (!hasH264Encoder())
        GTEST_SKIP() << "no H.264 encoder";
    const QSize size(1366, 768);
    FFMPEGEncoder encoder;
    ASSERT_TRUE(encoder.configure(h264Config(size, 0)));
    FFMPEGDecoder decoder(VideoCodecType::FFMPEG_H264);
    QList<VideoFrame> decoded;
    // Stops at the first decoded picture; the limit of eight leaves room for frames the codecs
    // hold back.
    for (quint32 n = 1; n <= 8 && decoded.isEmpty(); ++n) {
        QList<EncodedVideoFrame> encoded;
        encoder.encodeFrame(VideoFrame(n, redBluePicture(size)), &encoded);
        for (const EncodedVideoFrame &e : encoded) {
            // The layer reports the source width of 1366, not the 1376 of the padded context.
            EXPECT_EQ(e.layers[0].resolution, size);
            QList<VideoFrame> out;
            decoder.decodeFrame(e, &out);
            decoded.append(out);
        }
    }
    ASSERT_FALSE(decoded.isEmpty());
    const QImage &image = decoded.first().frameImage;
    ASSERT_EQ(image.size(), size);
    // The last column and the last row are probed, because wrong cropping would show there first.
    EXPECT_TRUE(isBluish(image.pixel(1365, 400)));
    EXPECT_TRUE(isReddish(image.pixel(0, 767)));
}

TEST(FfmpegStreamCodecTest, RefusedConfigurationsAndInput)
{
    struct Case
    {
        VideoCodecType type;
    } cases[] = {{VideoCodecType::VP9}, {VideoCodecType::None}};
    for (const Case &c : cases) {
        testkit::LogCapture log;
        FFMPEGEncoder encoder;
        VideoFramesEncoderConfig config = h264Config(QSize(64, 64));
        // Only the codec type is changed, so it alone can be the reason for the refusal.
        config.m_codecType = c.type;
        EXPECT_FALSE(encoder.configure(config));
        EXPECT_FALSE(encoder.isValid());
        EXPECT_TRUE(log.containsSubstring(QStringLiteral("Unknown codec type:")));
        // The decoder receives its type in the constructor, which cannot return a result, so
        // isValid() tells.
        FFMPEGDecoder decoder(c.type);
        EXPECT_FALSE(decoder.isValid());
    }

    FFMPEGDecoder decoder(VideoCodecType::FFMPEG_H264);
    ASSERT_TRUE(decoder.isValid());
    QList<VideoFrame> out;
    // The layer's bytes are no ArgList, so no packet can be made from them, and that is a Failure.
    // A frame without layers merely gives NoOutput, whereas a null frame is a Failure again.
    const EncodedVideoFrame notArgs(VideoCodecType::FFMPEG_H264, 1, QSize(64, 64),
                                    {EncodedVideoFrameSVCLayer(QSize(64, 64), 100, QByteArray("\xff\xfe not args"))},
                                    true);
    EXPECT_EQ(decoder.decodeFrame(notArgs, &out), VideoFramesDecoder::Failure);
    EXPECT_EQ(decoder.decodeFrame(EncodedVideoFrame(VideoCodecType::FFMPEG_H264, 1, QSize(64, 64), {}, true), &out),
              VideoFramesDecoder::NoOutput);
    EXPECT_EQ(decoder.decodeFrame(EncodedVideoFrame(), &out), VideoFramesDecoder::Failure);
}
