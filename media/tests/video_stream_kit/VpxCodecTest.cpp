/*
 * Runs generated pictures through the VP9 encoder and decoder and compares the encoder's settings,
 * the encoded layers and the decoded images with fixed expectations. An encoder has to be
 * configured before it takes frames; from then on it carries state from frame to frame, so key
 * frame expectations depend on the order of calls. Helpers build the configuration and encode one
 * frame, and the round-trip tests hand that frame to a decoder, sometimes after removing or
 * damaging layers. Refused input is judged by the return value, the output list and the captured
 * log together.
 */
#include "TestPictures.h"

#include "video_stream_kit/impl/VpxDecoder.h"
#include "video_stream_kit/impl/VpxEncoder.h"

#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

using namespace video_stream_kit_impl;
using namespace video_stream_test;

namespace {

// Fixes the codec and a rate of 15 frames per second, so that tests vary size, bitrate, layering
// and key frame distance. Without the last argument no key frame distance is set.
VideoFramesEncoderConfig vp9Config(QSize size, quint32 bitrate, bool svc,
                                   quint32 keyFrameDistance = VideoFramesEncoderConfig::NoKeyFrameDistance)
{
    return VideoFramesEncoderConfig(VideoCodecType::VP9, size, FrameRate(15, 1), bitrate, keyFrameDistance, svc,
                                    false);
}

// Uses EXPECT rather than ASSERT because ASSERT macros return without a value and so can't stand
// in a function that returns one. When encoding gives nothing, the result is a default-constructed
// frame and first() is not called on an empty list; the caller's own checks then go on with that
// frame.
EncodedVideoFrame encodeOne(VpxEncoder &encoder, const VideoFrame &frame)
{
    QList<EncodedVideoFrame> out;
    EXPECT_EQ(encoder.encodeFrame(frame, &out), VideoFramesEncoder::Success);
    return out.isEmpty() ? EncodedVideoFrame() : out.first();
}

} // namespace

TEST(VpxCodecTest, LayerPlansFollowTheHalvingRule)
{
    // The expected shares use integer division with the multiplication first: for three layers
    // 1000 / 21 = 47, 4000 / 21 = 190 and 16000 / 21 = 761. Writing 4 * (T / 21) would give 188
    // instead. Rounding down means the shares may add up to less than the total, here 998.
    const quint32 T = 1000;
    // Layers run from smallest to largest, and each is half the width and height of the next.
    // 480x360 is halved twice down to 120x90 and 640x300 once to 320x150, while 480x178 and
    // 1000x600 stay whole and get the full bitrate.
    struct Case
    {
        QSize size;
        QList<QSize> layers;
        QList<quint32> bitrates;
    } cases[] = {
        {QSize(480, 360), {QSize(120, 90), QSize(240, 180), QSize(480, 360)}, {T / 21, 4 * T / 21, 16 * T / 21}},
        {QSize(480, 178), {QSize(480, 178)}, {T}},
        {QSize(640, 300), {QSize(320, 150), QSize(640, 300)}, {T / 5, 4 * T / 5}},
        {QSize(1000, 600), {QSize(1000, 600)}, {T}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.size.width()).arg(c.size.height()).toStdString());
        VpxEncoder encoder;
        ASSERT_TRUE(encoder.configure(vp9Config(c.size, T, true)));
        const vpx_codec_enc_cfg_t &cfg = encoder.configurator().encoderConfig();
        // Has to be an ASSERT: the loop below uses this count to index the expected lists and the
        // encoder's arrays.
        ASSERT_EQ(int(cfg.ss_number_layers), c.layers.size());
        EXPECT_EQ(encoder.configurator().isSvcActive(), c.layers.size() > 1);
        for (int i = 0; i < c.layers.size(); ++i) {
            EXPECT_EQ(cfg.ss_target_bitrate[i], c.bitrates[i]) << i;
            if (c.layers.size() > 1) {
                // The divisor doubles with each step down from the full size, so three layers have
                // 4, 2, 1. The lowest quantizer allowed grows by 4 per step in the same direction,
                // giving 12, 8, 4.
                EXPECT_EQ(encoder.configurator().svcConfig().scaling_factor_den[i], 1 << (c.layers.size() - 1 - i));
                EXPECT_EQ(encoder.configurator().svcConfig().min_quantizers[i], 4 + 4 * (c.layers.size() - 1 - i));
            }
        }
        // The plan is checked a second time on real output, since the resolutions and bitrates
        // written into the encoded frame have to agree with the configured ones.
        const EncodedVideoFrame encoded = encodeOne(encoder, VideoFrame(1, movingPicture(c.size, 0)));
        ASSERT_TRUE(encoded.isValid()) << encoded.toString().toStdString();
        ASSERT_EQ(encoded.layers.size(), c.layers.size());
        for (int i = 0; i < c.layers.size(); ++i) {
            EXPECT_EQ(encoded.layers[i].resolution, c.layers[i]) << i;
            EXPECT_EQ(encoded.layers[i].bitrate, c.bitrates[i]) << i;
        }
        EXPECT_TRUE(encoded.isKeyFrame);
    }
}

TEST(VpxCodecTest, SmallBitratesAreRaisedToFourPerLayer)
{
    VpxEncoder encoder;
    ASSERT_TRUE(encoder.configure(vp9Config(QSize(480, 360), 40, true)));
    const vpx_codec_enc_cfg_t &cfg = encoder.configurator().encoderConfig();
    // A total of 40 splits into 40 / 21 = 1, 160 / 21 = 7 and 640 / 21 = 30. Only the first share
    // is below 4 and is raised; the others are not lowered to make up for it, so the sum becomes
    // 41.
    EXPECT_EQ(cfg.ss_target_bitrate[0], 4u);
    EXPECT_EQ(cfg.ss_target_bitrate[1], 7u);
    EXPECT_EQ(cfg.ss_target_bitrate[2], 30u);
}

TEST(VpxCodecTest, KeyFrameSettings)
{
    VpxEncoder none;
    ASSERT_TRUE(none.configure(vp9Config(QSize(320, 240), 300, false)));
    EXPECT_EQ(none.configurator().encoderConfig().kf_mode, VPX_KF_DISABLED);
    VpxEncoder thirty;
    ASSERT_TRUE(thirty.configure(vp9Config(QSize(320, 240), 300, false, 30)));
    EXPECT_EQ(thirty.configurator().encoderConfig().kf_mode, VPX_KF_AUTO);
    // Equal minimum and maximum distances pin the interval to exactly 30 frames instead of leaving
    // the encoder a range to choose from.
    EXPECT_EQ(thirty.configurator().encoderConfig().kf_min_dist, 30u);
    EXPECT_EQ(thirty.configurator().encoderConfig().kf_max_dist, 30u);
    EXPECT_EQ(thirty.config().m_keyFrameDistance, 30u);
}

TEST(VpxCodecTest, KeyFramesComeFirstAndOnRequestOnly)
{
    VpxEncoder encoder;
    ASSERT_TRUE(encoder.configure(vp9Config(QSize(480, 360), 500, true)));
    QList<bool> keys;
    for (quint32 n = 1; n <= 6; ++n) {
        // The request is made before frame 4 is encoded and has to act on that very frame, then
        // lapse: frames 5 and 6 are ordinary again.
        if (n == 4)
            encoder.forceKeyFrame();
        keys.append(encodeOne(encoder, VideoFrame(n, movingPicture(QSize(480, 360), int(n)))).isKeyFrame);
    }
    EXPECT_EQ(keys, (QList<bool>{true, false, false, true, false, false}));

    // The same config keeps the context (no new key frame); another one rebuilds it.
    ASSERT_TRUE(encoder.configure(vp9Config(QSize(480, 360), 500, true)));
    EXPECT_FALSE(encodeOne(encoder, VideoFrame(7, movingPicture(QSize(480, 360), 7))).isKeyFrame);
    // Only the bitrate differs from the previous configuration, which is enough to start over with
    // a key frame.
    ASSERT_TRUE(encoder.configure(vp9Config(QSize(480, 360), 400, true)));
    EXPECT_TRUE(encodeOne(encoder, VideoFrame(8, movingPicture(QSize(480, 360), 8))).isKeyFrame);
}

TEST(VpxCodecTest, RoundTripKeepsSequenceUserDataAndColours)
{
    const QSize size(480, 360);
    VpxEncoder encoder;
    ASSERT_TRUE(encoder.configure(vp9Config(size, 1500, true)));
    // One decoder serves all five frames, because frames after the first key frame build on what
    // was decoded before.
    VpxDecoder decoder;
    ASSERT_TRUE(decoder.isValid());
    for (quint32 n = 1; n <= 5; ++n) {
        // Steps of ten tell a sequence number carried through the codec from one the decoder might
        // count by itself: frame 3 has to come back as 30, not 3.
        VideoFrame frame(n * 10, redBluePicture(size));
        frame.userData = QByteArray::number(n);
        const EncodedVideoFrame encoded = encodeOne(encoder, frame);
        EXPECT_EQ(encoded.userData, frame.userData);
        QList<VideoFrame> decoded;
        ASSERT_EQ(decoder.decodeFrame(encoded, &decoded), VideoFramesDecoder::Success);
        ASSERT_EQ(decoded.size(), 1);
        EXPECT_EQ(decoded[0].sequenceNumber, n * 10);
        EXPECT_EQ(decoded[0].userData, frame.userData);
        ASSERT_EQ(decoded[0].frameImage.size(), size);
        // Both points lie on the middle row and well away from the colour border, x = 100 in the
        // left half and x = 380 in the right half of a 480 pixel wide picture, so blurring at the
        // edge can't upset the check.
        EXPECT_TRUE(isReddish(decoded[0].frameImage.pixel(100, 180)));
        EXPECT_TRUE(isBluish(decoded[0].frameImage.pixel(380, 180)));
        if (n == 5)
            EXPECT_GT(psnr(decoded[0].frameImage, frame.frameImage), 30.0);
    }
}

TEST(VpxCodecTest, BaseLayerAloneDecodesToTheSourceSize)
{
    const QSize size(480, 360);
    VpxEncoder encoder;
    ASSERT_TRUE(encoder.configure(vp9Config(size, 800, true)));
    EncodedVideoFrame encoded = encodeOne(encoder, VideoFrame(1, redBluePicture(size)));
    ASSERT_EQ(encoded.layers.size(), 3);
    // Drops the two larger layers, as for a receiver that gets just the smallest one. The decoded
    // image still has to be 480x360, so the decoder scales up to the frame's size rather than
    // returning the layer's own.
    encoded.layers = {encoded.layers.first()};
    VpxDecoder decoder;
    QList<VideoFrame> decoded;
    ASSERT_EQ(decoder.decodeFrame(encoded, &decoded), VideoFramesDecoder::Success);
    ASSERT_EQ(decoded.size(), 1);
    EXPECT_EQ(decoded[0].frameImage.size(), size);
    EXPECT_TRUE(isReddish(decoded[0].frameImage.pixel(100, 180)));
}

TEST(VpxCodecTest, CorruptLayers)
{
    const QSize size(480, 360);
    VpxEncoder encoder;
    ASSERT_TRUE(encoder.configure(vp9Config(size, 800, true)));
    const EncodedVideoFrame encoded = encodeOne(encoder, VideoFrame(1, redBluePicture(size)));
    ASSERT_EQ(encoded.layers.size(), 3);
    const QByteArray garbage(64, '\x5a');
    {
        // Damage above the first layer costs quality but not the frame: decoding succeeds with one
        // full-size image, and the log is the only sign of the loss.
        EncodedVideoFrame secondBroken = encoded;
        secondBroken.layers[1].data = garbage;
        VpxDecoder decoder;
        testkit::LogCapture log;
        QList<VideoFrame> decoded;
        EXPECT_EQ(decoder.decodeFrame(secondBroken, &decoded), VideoFramesDecoder::Success);
        ASSERT_EQ(decoded.size(), 1);
        EXPECT_EQ(decoded[0].frameImage.size(), size);
        EXPECT_TRUE(log.containsSubstring(QStringLiteral("Failed to decode frame layer data:")));
    }
    {
        // The first layer is the one the others rest on, so damage there fails the whole frame and
        // nothing may be added to the output. A new decoder is used so that no earlier picture can
        // help out.
        EncodedVideoFrame firstBroken = encoded;
        firstBroken.layers[0].data = garbage;
        VpxDecoder decoder;
        testkit::LogCapture log;
        QList<VideoFrame> decoded;
        EXPECT_EQ(decoder.decodeFrame(firstBroken, &decoded), VideoFramesDecoder::Failure);
        EXPECT_TRUE(decoded.isEmpty());
    }
}

TEST(VpxCodecTest, SourceSizeAndImageFormatsTravel)
{
    VpxEncoder encoder;
    // The encoder works at half the width and height of the 640x480 pictures below. The encoded
    // frame therefore carries both sizes, and the decoder uses the original one to restore the
    // image.
    ASSERT_TRUE(encoder.configure(vp9Config(QSize(320, 240), 500, false)));
    VpxDecoder decoder;
    // The formats differ in byte order and in pixel size, from 8-bit palette indexes to 32 bits.
    // Swapped channels would turn red into blue and fail the colour checks.
    const QImage::Format formats[] = {QImage::Format_RGB32, QImage::Format_RGB888, QImage::Format_RGBA8888,
                                      QImage::Format_BGR888, QImage::Format_Indexed8, QImage::Format_RGB16};
    quint32 n = 0;
    for (const QImage::Format format : formats) {
        SCOPED_TRACE(int(format));
        QImage picture = redBluePicture(QSize(640, 480)).convertToFormat(format);
        const EncodedVideoFrame encoded = encodeOne(encoder, VideoFrame(++n, picture));
        EXPECT_EQ(encoded.originalFrameSize, QSize(640, 480));
        EXPECT_EQ(encoded.maxResolution(), QSize(320, 240));
        QList<VideoFrame> decoded;
        ASSERT_EQ(decoder.decodeFrame(encoded, &decoded), VideoFramesDecoder::Success);
        ASSERT_EQ(decoded.size(), 1);
        EXPECT_EQ(decoded[0].frameImage.size(), QSize(640, 480));
        EXPECT_TRUE(isReddish(decoded[0].frameImage.pixel(100, 240)));
        EXPECT_TRUE(isBluish(decoded[0].frameImage.pixel(540, 240)));
    }
}

TEST(VpxCodecTest, RefusedInput)
{
    testkit::LogCapture log;
    VpxEncoder encoder;
    EXPECT_FALSE(encoder.configure(vp9Config(QSize(0, 240), 500, false)));
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Invalid frame size")));
    EXPECT_FALSE(encoder.isValid());
    QList<EncodedVideoFrame> out;
    // A failed configure leaves the encoder unusable, and encoding then has to report failure
    // instead of touching a codec context that was never set up.
    EXPECT_EQ(encoder.encodeFrame(VideoFrame(1, redBluePicture(QSize(8, 8))), &out), VideoFramesEncoder::Failure);
    EXPECT_TRUE(log.contains(QStringLiteral("Encoder is invalid")));

    VpxDecoder decoder;
    QList<VideoFrame> decoded;
    // The announced frame size is enormous while the single layer holds one byte. The expected
    // message is about the size, so the refusal doesn't hinge on the layer data being undecodable.
    const EncodedVideoFrame huge(VideoCodecType::VP9, 1, QSize(100000, 100000),
                                 {EncodedVideoFrameSVCLayer(QSize(8, 8), 10, "x")}, true);
    EXPECT_EQ(decoder.decodeFrame(huge, &decoded), VideoFramesDecoder::Failure);
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Refusing a video frame larger than")));
}
