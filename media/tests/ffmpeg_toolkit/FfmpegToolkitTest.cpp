/*
 * Checks the FFmpeg wrappers on their own, without the encoder and decoder classes: format choice,
 * image conversion and scaling, packet serialization, dictionaries and codec opening. Images start
 * as four coloured quadrants, become an AVFrame, pass through another pixel format or size and
 * return as a QImage, where a few pixels are sampled. Packets go to an argument list and back, and
 * both forms are compared. Codec options travel in a dictionary that opening a context changes in
 * place.
 */
#include "AVCodecContextPtr.h"
#include "AVDictionaryPtr.h"
#include "AVError.h"
#include "AVFramePtr.h"
#include "AVHWDeviceContextPtr.h"
#include "AVPacketPtr.h"

#include "testkit/LogCapture.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
}

using namespace ffmpeg_toolkit;

namespace {

// The right and lower parts take the remainder, so odd sizes are fully covered: a width of 5
// splits into 2 and 3. QImage starts uninitialized, so a gap would hold random pixels.
QImage quadrants(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, w / 2, h / 2, Qt::red);
    painter.fillRect(w / 2, 0, w - w / 2, h / 2, Qt::green);
    painter.fillRect(0, h / 2, w / 2, h - h / 2, Qt::blue);
    painter.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, Qt::white);
    return image;
}

// Going through YUV rounds the colours, so each channel may differ by the tolerance. Alpha is not
// compared.
bool near(QRgb p, QColor c, int tolerance = 6)
{
    return std::abs(qRed(p) - c.red()) <= tolerance && std::abs(qGreen(p) - c.green()) <= tolerance
           && std::abs(qBlue(p) - c.blue()) <= tolerance;
}

} // namespace

TEST(FfmpegToolkitTest, GetFormatPrefersHardwareThenBgraThenYuv420p)
{
    const AVCodec *h264 = avcodec_find_decoder(AV_CODEC_ID_H264);
    ASSERT_TRUE(h264);
    AVCodecContextPtr context(h264);
    ASSERT_TRUE(context.get());
    // This test attaches no hardware device to the context. YUV420P is returned although VAAPI and
    // NV12 stand before it, so the order of the list does not decide.
    const AVPixelFormat withHardware[] = {AV_PIX_FMT_VAAPI, AV_PIX_FMT_NV12, AV_PIX_FMT_YUV420P, AV_PIX_FMT_NONE};
    EXPECT_EQ(AVCodecContextPtr::customGetFormatFowHWAccelerationSupport(context.get(), withHardware),
              AV_PIX_FMT_YUV420P);
    const AVPixelFormat bgra[] = {AV_PIX_FMT_BGRA, AV_PIX_FMT_YUV420P, AV_PIX_FMT_NONE};
    EXPECT_EQ(AVCodecContextPtr::customGetFormatFowHWAccelerationSupport(context.get(), bgra), AV_PIX_FMT_BGRA);

    // An audio codec never gets a device, and says nothing about it.
    testkit::LogCapture log;
    const AVHWDeviceContextPtr audio(avcodec_find_decoder(AV_CODEC_ID_MP3));
    EXPECT_EQ(audio.pixelFormat(), AV_PIX_FMT_NONE);
    EXPECT_EQ(audio.deviceReference(), nullptr);
    EXPECT_TRUE(log.messages().isEmpty());
    // A default-constructed holder has to answer like one without a device.
    EXPECT_EQ(AVHWDeviceContextPtr().pixelFormat(), AV_PIX_FMT_NONE);
}

TEST(FfmpegToolkitTest, ImagesRoundTripThroughFormat25)
{
    const QImage image = quadrants(640, 480);
    const AVFramePtr frame(image);
    ASSERT_TRUE(frame);
    // The label says ARGB, but the bytes stay in QImage order, which on a little-endian machine is
    // blue, green, red, alpha. Both directions must agree on this, or the colours would be
    // swapped.
    EXPECT_EQ(frame->format, AV_PIX_FMT_ARGB);
    EXPECT_EQ(frame.toImage(), image);

    // A non-32-bit image is converted first; colours stay where they are.
    const AVFramePtr fromRgb888(image.convertToFormat(QImage::Format_RGB888));
    ASSERT_TRUE(fromRgb888);
    EXPECT_EQ(fromRgb888.toImage(), image);
}

TEST(FfmpegToolkitTest, LibyuvAndSwscalePathsKeepColours)
{
    const QImage image = quadrants(320, 240);
    const AVFramePtr frame(image);
    const AVFramePtr yuv = frame.toFormat(AV_PIX_FMT_YUV420P); // ARGBToI420
    ASSERT_TRUE(yuv);
    EXPECT_EQ(yuv->format, AV_PIX_FMT_YUV420P);
    const QImage back = yuv.toImage(); // I420ToARGB
    // The sampled points lie 10 pixels from the corners, far from the quadrant borders at x = 160
    // and y = 120 where subsampled chroma mixes two colours.
    EXPECT_TRUE(near(back.pixel(10, 10), Qt::red));
    EXPECT_TRUE(near(back.pixel(310, 10), Qt::green));
    EXPECT_TRUE(near(back.pixel(10, 230), Qt::blue));

    // No libyuv path reaches GRAY8 or comes back from YUV410P: libswscale does it,
    // reading format 25 in the QImage byte order.
    const AVFramePtr gray = frame.toFormat(AV_PIX_FMT_GRAY8);
    ASSERT_TRUE(gray);
    // Rows are linesize bytes apart, which may be more than the width, so the offset is the stride
    // times row 230 plus column 310.
    EXPECT_GT(gray->data[0][gray->linesize[0] * 230 + 310], 200); // white quadrant
    const AVFramePtr yuv410 = frame.toFormat(AV_PIX_FMT_YUV410P);
    ASSERT_TRUE(yuv410);
    const QImage viaSwscale = yuv410.toImage();
    // YUV410P keeps one chroma sample for 4 x 4 pixels, so this path gets twice the tolerance and
    // points further inside the quadrants.
    EXPECT_TRUE(near(viaSwscale.pixel(40, 40), Qt::red, 12));
    EXPECT_TRUE(near(viaSwscale.pixel(40, 200), Qt::blue, 12));

    // Asking for the format a frame already has must still give a valid frame with the same
    // picture.
    const AVFramePtr copy = yuv.toFormat(AV_PIX_FMT_YUV420P);
    ASSERT_TRUE(copy);
    for (int plane = 0; plane < 3; ++plane) {
        // Chroma planes are halved both ways: 160 x 120 for a 320 x 240 picture. Rows are compared
        // one at a time because the strides may differ and padding bytes mean nothing.
        const int lines = plane == 0 ? 240 : 120;
        for (int y = 0; y < lines; ++y)
            ASSERT_EQ(std::memcmp(copy->data[plane] + y * copy->linesize[plane],
                                  yuv->data[plane] + y * yuv->linesize[plane], plane == 0 ? 320 : 160),
                      0);
    }

    const AVFramePtr half = frame.scaled(QSize(160, 120));
    ASSERT_TRUE(half);
    EXPECT_EQ(half->format, AV_PIX_FMT_ARGB);
    const QImage small = half.toImage();
    EXPECT_EQ(small.size(), QSize(160, 120));
    // After halving, the quadrant borders are at x = 80 and y = 60, so (20, 20) is still red and
    // (20, 100) still blue.
    EXPECT_TRUE(near(small.pixel(20, 20), Qt::red));
    EXPECT_TRUE(near(small.pixel(20, 100), Qt::blue));
}

TEST(FfmpegToolkitTest, PacketArgFormRoundTrip)
{
    AVPacketPtr packet;
    // Has to come before the assignments below, since av_new_packet resets the packet's fields to
    // their defaults while allocating the payload.
    ASSERT_EQ(av_new_packet(packet.get(), 5), 0);
    std::memcpy(packet->data, "hello", 5);
    packet->pts = 9000;
    packet->dts = 8000;
    packet->stream_index = 1;
    packet->flags = AV_PKT_FLAG_KEY;
    packet->duration = 3000;
    packet->pos = 77;
    packet->time_base = AVRational{1, 90000};
    EXPECT_EQ(packet.toArgs().size(), 9);

    // The returned buffer belongs to the packet and is filled after the call.
    uint8_t *a = av_packet_new_side_data(packet.get(), AV_PKT_DATA_NEW_EXTRADATA, 3);
    std::memcpy(a, "abc", 3);
    uint8_t *b = av_packet_new_side_data(packet.get(), AV_PKT_DATA_DISPLAYMATRIX, 2);
    std::memcpy(b, "xy", 2);
    const ArgList args = packet.toArgs();
    // Each side data entry adds two arguments to the 9 of a plain packet: 9 + 2 * 2 = 13.
    EXPECT_EQ(args.size(), 13);

    const AVPacketPtr back = AVPacketPtr::fromArgs(args);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pts, 9000);
    EXPECT_EQ(back->dts, 8000);
    ASSERT_EQ(back->size, 5);
    EXPECT_EQ(std::memcmp(back->data, "hello", 5), 0);
    EXPECT_EQ(back->stream_index, 1);
    EXPECT_EQ(back->flags, AV_PKT_FLAG_KEY);
    EXPECT_EQ(back->duration, 3000);
    EXPECT_EQ(back->pos, 77);
    EXPECT_EQ(back->time_base.den, 90000);
    ASSERT_EQ(back->side_data_elems, 2);
    EXPECT_EQ(back->side_data[0].type, AV_PKT_DATA_NEW_EXTRADATA);
    EXPECT_EQ(std::memcmp(back->side_data[1].data, "xy", 2), 0);
    // Serializing again catches a field that is lost on the way but not compared above.
    EXPECT_EQ(back.toArgs(), args);

    ArgList wrong;
    wrong.appendInt64(1);
    wrong.appendInt64(2);
    wrong.appendInt32(3);
    // Neither an empty list nor one that stops after three values gives a null holder. The result
    // is a valid packet without content, so callers have to look at its size to notice the
    // failure.
    for (const ArgList &bad : {ArgList(), wrong}) {
        const AVPacketPtr empty = AVPacketPtr::fromArgs(bad);
        ASSERT_TRUE(empty);
        EXPECT_EQ(empty->size, 0);
        EXPECT_EQ(empty->side_data_elems, 0);
    }
}

TEST(FfmpegToolkitTest, DictionaryCopiesAreIndependent)
{
    AVDictionaryPtr dictionary;
    dictionary.insert("preset", "ultrafast");
    // Dictionary values are strings in FFmpeg, so the number 2 is found again as "2".
    dictionary.insert("threads", 2);
    AVDictionaryPtr copy(dictionary);
    dictionary.insert("preset", "slow");
    EXPECT_STREQ(copy.find("preset"), "ultrafast");
    EXPECT_STREQ(copy.find("threads"), "2");
    // Self-assignment must not free the entries before they are copied; both have to be there
    // afterwards.
    AVDictionaryPtr &alias = copy;
    copy = alias;
    EXPECT_EQ(copy.count(), 2);
    EXPECT_EQ(copy.find("missing"), nullptr);
    EXPECT_STRNE(AVError::errorMessage(AVERROR(EAGAIN)), "");
}

TEST(FfmpegToolkitTest, OpeningACodecContext)
{
    AVCodecContextPtr encoder(avcodec_find_encoder_by_name("libx264"));
    if (!encoder.get())
        GTEST_SKIP() << "libx264 is not available";
    // libx264 refuses to open without a size, a time base and a pixel format, so these are set
    // first.
    encoder->width = 64;
    encoder->height = 64;
    encoder->time_base = AVRational{1, 30};
    encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    AVDictionaryPtr options;
    options.insert("preset", "ultrafast");
    // Opening takes the options it knows out of the dictionary and leaves the others. An unknown
    // name is thus no error, and the caller can find it there afterwards.
    options.insert("no_such_option", "1");
    EXPECT_TRUE(encoder.open(options));
    EXPECT_TRUE(encoder.isOpened());
    EXPECT_TRUE(encoder.isEncoder());
    EXPECT_STREQ(options.find("no_such_option"), "1");

    AVCodecContextPtr broken(avcodec_find_encoder_by_name("libx264"));
    AVDictionaryPtr none;
    testkit::LogCapture log;
    // A failed open returns false and logs the codec name and the direction.
    EXPECT_FALSE(broken.open(none)); // no size
    EXPECT_TRUE(log.containsSubstring("Failed to open \"libx264\" codec context for encoding:"));
}
