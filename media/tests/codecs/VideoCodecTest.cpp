/*
 * Pushes synthetic pictures through FFmpeg-backed encoders and decoders and checks the packets,
 * frames, context settings and log lines that come out. A picture is computed from a size and an
 * index, converted to NV12, encoded into a growing packet vector, and drained with an empty
 * VideoFrame. The first packet is then used to create the decoder, and decoded frames are compared
 * with the same picture computed again. Other cases look at single stages: bitrate estimates, the
 * holders around AVPacket and AVFrame, and header extraction. Cases that need libx264 skip
 * themselves when the linked FFmpeg lacks it.
 */
#include "VideoDecoder.h"
#include "VideoEncoder.h"
#include "VideoFrameData.h"
#include "impl/AVFramePtr.h"
#include "impl/AVPacketMetadataParser.h"
#include "impl/AVPacketPtr.h"
#include "impl/MediaCodecContext.h"

#include "serialization/ArgList.h"
#include "testkit/LogCapture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/log.h>
}

using namespace av_media_kit;
using av_media_kit_core_impl::MediaCodecContext;

namespace {

// A smooth moving picture, so that the codec has real work and PSNR means something.
QImage movingPicture(QSize size, int index)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Each index moves the picture left by 4 pixels. At width 320 the horizontal wave
            // repeats after 320 / 4 = 80 frames, so the frames of one test all differ.
            const double fx = double(x + index * 4) / size.width();
            const double fy = double(y) / size.height();
            // The amplitudes keep the channels inside a byte without clamping: 128 ± 100 gives 28
            // to 228, and 128 ± 80 gives 48 to 208. Since 6.28 is about two pi, red runs through
            // one period across the width and green through one down the height.
            line[x] = qRgb(int(128 + 100 * std::sin(fx * 6.28)), int(128 + 100 * std::cos(fy * 6.28)),
                           int(128 + 80 * std::sin((fx + fy) * 3.14)));
        }
    }
    return image;
}

// The key flag follows the index, not the timestamp: index 0 asks for a key frame and other
// indexes do not. A test that needs another pattern has to overwrite m_isKeyFrame afterwards.
VideoFrame nv12Frame(QSize size, int index, qint64 timestamp)
{
    const VideoFrameDataPtr rgb = VideoFrameData::createFrom(movingPicture(size, index));
    return VideoFrame(rgb->convertToFormat(VideoFrameFormat(VideoFrameFormat::NV12, size)), timestamp, index == 0);
}

// Walks the pixels of the first image, so that one must not be empty and the second must be at
// least as large. Callers check the size first.
double psnr(const QImage &a, const QImage &b)
{
    double squared = 0;
    qint64 count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // The three colour channels count as separate samples and alpha is left out. If every
            // channel were off by 8, the mean square would be 64 and the result 10 * log10(65025 /
            // 64), about 30.1 dB, just above the limit used for the round trip.
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)}) {
                squared += double(d) * d;
                ++count;
            }
        }
    }
    const double mse = squared / double(count);
    // Identical images have no error and would divide by zero, so they get a fixed high score that
    // passes any sensible lower limit.
    return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

bool hasLibx264()
{
    return avcodec_find_encoder_by_name("libx264") != nullptr;
}

} // namespace

// The picture, key flag and timestamp of a frame have to survive encoding and decoding together,
// which also pins the drain behaviour of the encoder.
TEST(VideoCodecTest, H264RoundTripKeepsPictureKeyFlagAndTimestamps)
{
    if (!hasLibx264())
        GTEST_SKIP() << "libx264 is not available";
    const QSize size(320, 240);
    // 400 is the average bitrate. The two zeros ask for no B-frames and no fixed key-frame
    // distance; without B-frames the packets leave in display order, which the checks by index
    // below depend on.
    std::unique_ptr<VideoEncoder> encoder(
        VideoEncoder::createImpl(CodecType::H264, VideoEncoderConfig(30, size, VideoFrameFormat::NV12, 400, 0, 0)));
    ASSERT_TRUE(encoder->isValid());
    EXPECT_EQ(encoder->codecType(), CodecType::H264);

    std::vector<VideoPacket> packets;
    const int frameCount = 20;
    for (int i = 0; i < frameCount; ++i)
        ASSERT_TRUE(encoder->encode(nv12Frame(size, i, 1000 + i), &packets));
    // An empty frame marks the end of the input and makes the encoder hand over what it still
    // holds. Calls append to the vector, so the full count of 20 can be expected after this one.
    ASSERT_TRUE(encoder->encode(VideoFrame(), &packets));
    ASSERT_EQ(int(packets.size()), frameCount);
    EXPECT_TRUE(packets.front().m_isKeyFrame);
    for (size_t i = 0; i < packets.size(); ++i) {
        // Timestamps start at 1000 rather than 0, so a packet numbered by the encoder itself would
        // be noticed.
        EXPECT_EQ(packets[i].m_pts, qint64(1000 + i));
        EXPECT_EQ(packets[i].m_timeBase, QSize(1, 30));
    }
    // After the drain the encoder reports FFmpeg's end of file.
    {
        // The capture lives in its own block, so it sees just the messages of this one refused
        // call.
        testkit::LogCapture log;
        EXPECT_FALSE(encoder->encode(nv12Frame(size, 0, 5000), &packets));
        EXPECT_TRUE(log.containsSubstring("FFMPEG error: End of file"));
    }

    // The decoder is created from the first packet, which was checked above to be a key packet.
    std::unique_ptr<VideoDecoder> decoder(VideoDecoder::createImpl(CodecType::H264, packets.front()));
    ASSERT_TRUE(decoder->isOpen());
    std::vector<VideoFrame> frames;
    // An empty packet before any real one succeeds, yields no frame and does not end the stream:
    // the packets that follow still decode.
    EXPECT_TRUE(decoder->decode(VideoPacket(), &frames));
    EXPECT_TRUE(frames.empty());
    for (const VideoPacket &packet : packets)
        ASSERT_TRUE(decoder->decode(packet, &frames));
    // The decoder is not drained here and may hold back the last frames. The test therefore wants
    // at least one frame and loops over those that came, not over frameCount.
    ASSERT_FALSE(frames.empty());
    EXPECT_TRUE(frames.front().m_isKeyFrame);
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(i > 0 && frames[i].m_isKeyFrame);
        EXPECT_EQ(frames[i].m_timestamp, qint64(1000 + i));
        const QImage image = frames[i].toImage();
        ASSERT_EQ(image.size(), size);
        // The source picture depends on nothing but size and index, so it can be computed again
        // for the comparison. A frame shifted in order would be compared with the wrong picture.
        EXPECT_GT(psnr(image, movingPicture(size, int(i))), 30.0);
    }
}

TEST(VideoCodecTest, FramesAreScaledToTheConfiguredSize)
{
    if (!hasLibx264())
        GTEST_SKIP() << "libx264 is not available";
    std::unique_ptr<VideoEncoder> encoder(
        VideoEncoder::createImpl(CodecType::H264, VideoEncoderConfig(30, QSize(160, 90))));
    ASSERT_TRUE(encoder->isValid());
    std::vector<VideoPacket> packets;
    // The input is twice the configured width and height. The encoder has to accept it and scale
    // it down, so callers need not match the frame size themselves.
    ASSERT_TRUE(encoder->encode(nv12Frame(QSize(320, 180), 0, 0), &packets));
    ASSERT_TRUE(encoder->encode(VideoFrame(), &packets));
    ASSERT_FALSE(packets.empty());

    std::unique_ptr<VideoDecoder> decoder(VideoDecoder::createImpl(CodecType::H264, packets.front()));
    std::vector<VideoFrame> frames;
    for (const VideoPacket &packet : packets)
        ASSERT_TRUE(decoder->decode(packet, &frames));
    ASSERT_FALSE(frames.empty());
    // The size comes out as configured for the encoder, not as fed in, and the decoder delivers
    // RGB32 although the input was NV12.
    EXPECT_EQ(frames.front().videoFrameFormat(), VideoFrameFormat(VideoFrameFormat::RGB32, QSize(160, 90)));

    // A JPEG frame has no FFmpeg counterpart: refused, the encoder stays usable.
    std::unique_ptr<VideoEncoder> other(VideoEncoder::createImpl(CodecType::H264, VideoEncoderConfig(30, QSize(64, 64))));
    const QByteArray bytes(16, 'x');
    VideoFrame jpeg(VideoFrameDataPtr(), 0, false);
    EXPECT_FALSE(other->encode(jpeg, &packets));
    EXPECT_TRUE(other->encode(nv12Frame(QSize(64, 64), 0, 0), &packets));
}

TEST(VideoCodecTest, UnknownCodecsNeverOpen)
{
    // Capturing starts before the first object is built, so the empty log at the end covers
    // construction as well as encoding.
    testkit::LogCapture log;
    const MediaCodecContext none(AV_CODEC_ID_NONE, nullptr, VideoEncoderConfig(30, QSize(64, 64)));
    EXPECT_FALSE(none.isOpen());
    // createImpl returns an object even for a codec it cannot open, so a caller has to ask
    // isValid() instead of testing the pointer. Encoding with such an object returns false, adds
    // no packet and logs nothing.
    std::unique_ptr<VideoEncoder> encoder(
        VideoEncoder::createImpl(CodecType::Undefined, VideoEncoderConfig(30, QSize(64, 64))));
    EXPECT_FALSE(encoder->isValid());
    std::vector<VideoPacket> packets;
    EXPECT_FALSE(encoder->encode(nv12Frame(QSize(64, 64), 0, 0), &packets));
    EXPECT_TRUE(packets.empty());
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST(MediaCodecContextTest, ImplementationsWithHardwareConfigurationsComeFirst)
{
    // The flag selects encoders, as the check in the loop confirms.
    const QList<const AVCodec *> encoders = MediaCodecContext::availableCodecs(AV_CODEC_ID_H264, true);
    ASSERT_FALSE(encoders.isEmpty());
    // Once an implementation without a hardware configuration has appeared, none with one may
    // follow. Hardware, hardware, software passes; hardware, software, hardware fails at the third
    // entry.
    bool softwareSeen = false;
    for (const AVCodec *codec : encoders) {
        EXPECT_TRUE(av_codec_is_encoder(codec));
        const bool hardware = avcodec_get_hw_config(codec, 0) != nullptr;
        EXPECT_FALSE(hardware && softwareSeen) << codec->name;
        softwareSeen = softwareSeen || !hardware;
    }
    EXPECT_EQ(MediaCodecContext::fromCodecType(CodecType::H265), AV_CODEC_ID_HEVC);
    EXPECT_EQ(MediaCodecContext::fromCodecType(CodecType::AV1), AV_CODEC_ID_AV1);
    EXPECT_EQ(MediaCodecContext::fromCodecType(CodecType(9)), AV_CODEC_ID_NONE);
    // AV_PIX_FMT_NONE terminates the list in the FFmpeg manner and is not part of the result. A
    // null list, checked below, counts as an empty one.
    const AVPixelFormat list[] = {AV_PIX_FMT_NV12, AV_PIX_FMT_YUV420P, AV_PIX_FMT_NONE};
    EXPECT_EQ(MediaCodecContext::parsePixelFormats(list), (QList<AVPixelFormat>{AV_PIX_FMT_NV12, AV_PIX_FMT_YUV420P}));
    EXPECT_TRUE(MediaCodecContext::parsePixelFormats(nullptr).isEmpty());
}

TEST(MediaCodecContextTest, EncoderSettingsFromTheConfiguration)
{
    if (!hasLibx264())
        GTEST_SKIP() << "libx264 is not available";
    // The Invalid pixel format leaves the choice to the context, which settles on YUV420P for
    // libx264.
    const MediaCodecContext context(AV_CODEC_ID_H264, nullptr,
                                    VideoEncoderConfig(30, QSize(320, 240), VideoFrameFormat::Invalid, 625, 0, 0));
    ASSERT_TRUE(context.isOpen());
    const AVCodecContext *c = context.codecContext();
    EXPECT_STREQ(c->codec->name, "libx264");
    EXPECT_EQ(c->pix_fmt, AV_PIX_FMT_YUV420P);
    // FFmpeg counts in bits per second: 625 * 8192 = 5,120,000, used for both the average and the
    // maximum. The minimum is half of that, and the buffer of 2,560,000 bits holds half a second
    // at the maximum rate.
    EXPECT_EQ(c->bit_rate, 625 * 8192);
    EXPECT_EQ(c->rc_max_rate, 625 * 8192);
    EXPECT_EQ(c->rc_min_rate, 625 * 4096);
    EXPECT_EQ(c->rc_buffer_size, 625 * 4096);
    // The time base is the inverse of the frame rate, 1/30 for 30 frames per second, so one tick
    // is one frame.
    EXPECT_EQ(c->time_base.num, 1);
    EXPECT_EQ(c->time_base.den, 30);
    EXPECT_EQ(c->framerate.num, 30);
    // No fixed key-frame distance is a long GOP, not intra-only coding.
    EXPECT_GT(c->gop_size, 1000);
}

TEST(VideoEncoderConfigTest, BitrateEstimateAndDefaults)
{
    using C = VideoEncoderConfig;
    // For the same H264 picture the estimates for Undefined, Low and Medium stand at 1 : 1.5 : 2,
    // that is 236, 354 and 472. At Low, AV1 gets about three quarters of the H264 value, 265
    // against 354.
    EXPECT_EQ(C::averageBitRateHint(CodecType::H264, 30, QSize(1280, 720), C::Medium), 472);
    EXPECT_EQ(C::averageBitRateHint(CodecType::H264, 30, QSize(1280, 720), C::Low), 354);
    EXPECT_EQ(C::averageBitRateHint(CodecType::H264, 30, QSize(1280, 720), C::Undefined), 236);
    EXPECT_EQ(C::averageBitRateHint(CodecType::H265, 30, QSize(1920, 1080), C::High), 1913);
    EXPECT_EQ(C::averageBitRateHint(CodecType::AV1, 30, QSize(1280, 720), C::Low), 265);
    EXPECT_EQ(C::averageBitRateHint(CodecType::VP9, 15, QSize(640, 480), C::Undefined), 33);

    // A bitrate of 0 asks for an estimate. The result equals the H264 Medium hint above for the
    // same rate and size.
    EXPECT_EQ(C(30, QSize(1280, 720), VideoFrameFormat::Invalid, 0, 0, 0).averageBitrate(), 472);
    // Out-of-range values are raised to the nearest usable one instead of being refused: rate 0
    // becomes 1, size -5 x 0 becomes 1 x 1, and the negative counts become 0. The bitrate of 100
    // is valid and stays.
    const C clamped(0, QSize(-5, 0), VideoFrameFormat::Invalid, 100, -2, -1);
    EXPECT_EQ(clamped.frameRate(), 1);
    EXPECT_EQ(clamped.frameSize(), QSize(1, 1));
    EXPECT_EQ(clamped.averageBitrate(), 100);
    EXPECT_EQ(clamped.maxBFrames(), 0);
    EXPECT_EQ(clamped.gopSize(), 0);
    // Leaving the bitrate out gives 625, which is not the same as passing 0.
    const C short25(25, QSize(640, 360));
    EXPECT_EQ(short25.averageBitrate(), 625);
    EXPECT_FALSE(short25.isNull());
    EXPECT_TRUE(C().isNull());
}

TEST(FfmpegHoldersTest, PacketsAndSideDataConvertBothWays)
{
    using av_media_kit_core_impl::AVPacketPtr;
    // One side data entry is serialized as its FFmpeg type followed by its bytes. The order
    // matters, because the conversion reads the list back by position.
    ArgList first;
    first.appendInt32(AV_PKT_DATA_NEW_EXTRADATA);
    first.appendByteArray("extra");
    ArgList second;
    second.appendInt32(AV_PKT_DATA_DISPLAYMATRIX);
    // A display matrix is nine 32-bit integers, hence 36 bytes.
    second.appendByteArray(QByteArray(36, '\1'));
    VideoPacketExtraDataList list;
    list << VideoPacketExtraData(VideoPacketExtraData::AVPacketSideData, first.data())
         << VideoPacketExtraData(VideoPacketExtraData::AVPacketSideData, second.data());
    const VideoPacket packet("bitstream", 0, true, 1, 33, 32, QSize(1, 30), list);

    const AVPacketPtr converted = AVPacketPtr::createFrom(packet);
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->time_base.num, 1);
    EXPECT_EQ(converted->time_base.den, 30);
    EXPECT_TRUE(converted->flags & AV_PKT_FLAG_KEY);
    // Both entries must arrive in list order, so index 1 is the display matrix.
    ASSERT_EQ(converted->side_data_elems, 2);
    EXPECT_EQ(converted->side_data[1].type, AV_PKT_DATA_DISPLAYMATRIX);

    const VideoPacket back = converted.toVideoPacket();
    EXPECT_EQ(back.m_data, packet.m_data);
    EXPECT_EQ(back.m_pts, 33);
    EXPECT_EQ(back.m_dts, 32);
    EXPECT_EQ(back.m_timeBase, QSize(1, 30));
    // The comparison is on the serialized bytes, so types, payloads and their order all have to be
    // rebuilt exactly.
    EXPECT_EQ(back.m_extraDataList, list);

    // One unreadable side data entry makes the whole conversion fail with an empty holder and a
    // log line; the packet is not passed on without it.
    VideoPacketExtraDataList broken;
    broken << VideoPacketExtraData(VideoPacketExtraData::AVPacketSideData, "not an arg list");
    testkit::LogCapture log;
    EXPECT_FALSE(AVPacketPtr::createFrom(VideoPacket("x", 0, false, 0, 0, 0, QSize(1, 30), broken)));
    EXPECT_TRUE(log.contains("Error deserializing FFMPEG_AVPACKET_EXTRADATA"));
}

TEST(FfmpegHoldersTest, FramesWrapVideoFramesWithoutCopying)
{
    using av_media_kit_core_impl::AVFramePtr;
    const VideoFrame key = nv12Frame(QSize(64, 32), 0, 7);
    const AVFramePtr frame = AVFramePtr::createFrom(key);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->format, AV_PIX_FMT_NV12);
    // Equal addresses show that the AVFrame points into the planes of the video frame, so writing
    // through one would change the other.
    EXPECT_EQ(frame->data[0], key.m_videoFrameData->bits(0));
    EXPECT_EQ(frame->pts, 7);
    EXPECT_EQ(frame->pict_type, AV_PICTURE_TYPE_I);
    EXPECT_TRUE(frame->key_frame);
    const AVFramePtr plain = AVFramePtr::createFrom(nv12Frame(QSize(64, 32), 1, 8));
    EXPECT_NE(plain->pict_type, AV_PICTURE_TYPE_I);

    EXPECT_FALSE(AVFramePtr::createFrom(VideoFrame()));
    // toRGB32Image does not convert: an NV12 frame gives a null image, while the BGR0 frame below
    // gives its picture.
    EXPECT_TRUE(frame.toRGB32Image().isNull());
    const VideoFrame rgb(VideoFrameData::createFrom(movingPicture(QSize(16, 8), 0)), 0, false);
    const AVFramePtr bgr0 = AVFramePtr::createFrom(rgb);
    // On a little-endian machine an RGB32 pixel lies in memory as blue, green, red and an unused
    // byte, which is what FFmpeg calls BGR0.
    EXPECT_EQ(bgr0->format, AV_PIX_FMT_BGR0);
    EXPECT_EQ(bgr0.toRGB32Image(), movingPicture(QSize(16, 8), 0));
}

TEST(AVPacketMetadataParserTest, ExtradataComesFromTheKeyPacketsHeaders)
{
    using av_media_kit_core_impl::AVPacketMetadataParser;
    using av_media_kit_core_impl::AVPacketPtr;
    if (!hasLibx264())
        GTEST_SKIP() << "libx264 is not available";
    std::unique_ptr<VideoEncoder> encoder(VideoEncoder::createImpl(CodecType::H264, VideoEncoderConfig(30, QSize(64, 64))));
    std::vector<VideoPacket> packets;
    ASSERT_TRUE(encoder->encode(nv12Frame(QSize(64, 64), 0, 0), &packets));
    ASSERT_TRUE(encoder->encode(VideoFrame(), &packets));
    ASSERT_FALSE(packets.empty());
    const AVPacketPtr key = AVPacketPtr::createFrom(packets.front());
    ASSERT_TRUE(key);

    // For H264 parse() returns null even on a key packet, so the headers have to be obtained
    // through tryFillCodecParametersExtradata.
    EXPECT_EQ(AVPacketMetadataParser::parse(AV_CODEC_ID_H264, key.get()), nullptr);
    AVCodecParameters *parameters = avcodec_parameters_alloc();
    ASSERT_TRUE(AVPacketMetadataParser::tryFillCodecParametersExtradata(AV_CODEC_ID_H264, key.get(), parameters));
    ASSERT_GT(parameters->extradata_size, 4);
    // Annex B start code of the sequence parameter set.
    EXPECT_EQ(parameters->extradata[0], 0);
    EXPECT_EQ(parameters->extradata[1], 0);
    // FFmpeg's readers may run past the end of extradata, so it must be followed by zeroed
    // padding. This looks at the last padding byte.
    EXPECT_EQ(parameters->extradata[parameters->extradata_size + AV_INPUT_BUFFER_PADDING_SIZE - 1], 0);
    // This also frees the extradata, which therefore has to come from FFmpeg's own allocator.
    avcodec_parameters_free(&parameters);
}

TEST(MediaCodecContextTest, FfmpegLogLinesReachTheQtLog)
{
    MediaCodecContext::installLogRouting();
    testkit::LogCapture log;
    // Leading blanks and the line break are trimmed before the text is quoted, so "  broken
    // stream\n" arrives as "broken stream". The warning that follows is dropped, not passed on at
    // a lower level.
    av_log(nullptr, AV_LOG_ERROR, "  broken %s\n", "stream");
    av_log(nullptr, AV_LOG_WARNING, "ignored below the error level\n");
    ASSERT_EQ(log.messages(QtCriticalMsg).size(), 1);
    EXPECT_EQ(log.messages(QtCriticalMsg).first(), "[FFmpeg ERROR] \"broken stream\"");
    EXPECT_TRUE(log.messages(QtWarningMsg).isEmpty());
}

TEST(VideoCodecTest, WithoutAKeyFrameDistanceOnlyAskedFramesAreKeys)
{
    if (!hasLibx264())
        GTEST_SKIP() << "libx264 is not available";
    const QSize size(64, 64);
    std::unique_ptr<VideoEncoder> encoder(
        VideoEncoder::createImpl(CodecType::H264, VideoEncoderConfig(30, size, VideoFrameFormat::NV12, 200, 0, 0)));
    ASSERT_TRUE(encoder->isValid());
    std::vector<VideoPacket> packets;
    for (int i = 0; i < 12; ++i) {
        VideoFrame frame = nv12Frame(size, i, i);
        // Replaces the flag set by nv12Frame, so that a key frame is asked for in the middle of
        // the stream too.
        frame.m_isKeyFrame = i == 0 || i == 7;
        ASSERT_TRUE(encoder->encode(frame, &packets));
    }
    ASSERT_TRUE(encoder->encode(VideoFrame(), &packets));
    // The drain has delivered all packets and there are no B-frames, so packet i belongs to frame
    // i and the flags can be compared by index.
    ASSERT_EQ(packets.size(), 12u);
    for (size_t i = 0; i < packets.size(); ++i)
        EXPECT_EQ(packets[i].m_isKeyFrame, i == 0 || i == 7) << i;
}
