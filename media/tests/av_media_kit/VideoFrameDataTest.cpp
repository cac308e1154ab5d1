/*
 * Checks how video frame data is built from images, raw planes and JPEG bytes, and how it is
 * converted, cropped, scaled and rotated. Helpers in the unnamed namespace make pictures with
 * predictable pixels and hand them to createFrom; the tests then compare plane bytes, or colours
 * read back through toImage. Refused input shows up as a null pointer, in several tests together
 * with a log message. Where one raw buffer holds several planes they lie back to back, and a
 * stride of 0 stands for the natural line length.
 */
#include "VideoFrame.h"
#include "VideoFrameData.h"

#include "testkit/ImageCompare.h"
#include "testkit/LogCapture.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

using namespace av_media_kit;

namespace {

// Colours constant over each 2x2 block, so chroma subsampling loses nothing. With
// `gray` every pixel is a grey level, which the 8-bit BT.601 round trip keeps within
// one step; coloured pixels lose up to five steps to libyuv's fixed-point matrix.
QImage blockGradient(int w, int h, bool gray = false)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Halving the coordinates gives the four pixels of a block one colour: x = 6 and x = 7
            // both yield bx = 3.
            const int bx = x / 2;
            const int by = y / 2;
            if (gray) {
                // The modulo keeps the level inside a byte: in the top row bx = 85 gives 255 and
                // bx = 86 gives 258, which wraps to 2.
                const int level = (bx * 3 + by * 5) % 256;
                image.setPixel(x, y, qRgb(level, level, level));
            } else {
                // The offsets and moduli hold the channels between 20 and 239, so a conversion
                // error of a few steps is not hidden by clipping at 0 or 255.
                image.setPixel(x, y, qRgb(40 + (bx * 3) % 180, 30 + (by * 5) % 200, 20 + ((bx + by) * 2) % 220));
            }
        }
    }
    return image;
}

// Compares channel by channel with the limit included and ignores alpha. With tolerance 8, pure
// red accepts (247, 8, 8) but not (246, 0, 0).
bool near(QRgb pixel, QColor expected, int tolerance)
{
    return std::abs(qRed(pixel) - expected.red()) <= tolerance && std::abs(qGreen(pixel) - expected.green()) <= tolerance
           && std::abs(qBlue(pixel) - expected.blue()) <= tolerance;
}

// A 640x480 JPEG of four flat quadrants: red, green / blue, white.
QByteArray quadrantJpeg()
{
    // A QImage of this size starts with undefined pixels; the four rectangles cover it completely,
    // so no clearing is needed.
    QImage image(640, 480, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 320, 240, Qt::red);
    painter.fillRect(320, 0, 320, 240, Qt::green);
    painter.fillRect(0, 240, 320, 240, Qt::blue);
    painter.fillRect(320, 240, 320, 240, Qt::white);
    // The painter has to finish before the image is read for saving.
    painter.end();
    QByteArray bytes;
    // The buffer writes straight into bytes, which is why bytes can be returned without copying
    // anything out of the buffer.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "JPEG", 95));
    return bytes;
}

// The declared size is fixed at 640x480 to match quadrantJpeg, so a test that passes other bytes
// is testing a refusal.
VideoFrameDataPtr fromJpeg(const QByteArray &bytes, const Transform &transform = Transform())
{
    const uchar *planes[] = {reinterpret_cast<const uchar *>(bytes.constData())};
    const int sizes[] = {int(bytes.size())};
    // A compressed stream has no lines, so the size entry carries the stream length and the stride
    // stays 0.
    const int strides[] = {0};
    return VideoFrameData::createFrom(VideoFrameFormat(VideoFrameFormat::JPEG, QSize(640, 480)), transform, 1, planes,
                                      sizes, strides);
}

// Builds a frame from one contiguous buffer with a repeating byte pattern. Pass storage when the
// test needs to compare results with the source bytes afterwards.
VideoFrameDataPtr filled(VideoFrameFormat::PixelFormat format, QSize size, std::vector<uchar> *storage = nullptr)
{
    const VideoFrameFormat f(format, size);
    std::vector<uchar> local;
    // Without storage the bytes live in local and are gone on return, so callers rely on the frame
    // not pointing into them.
    std::vector<uchar> &bytes = storage ? *storage : local;
    int total = 0;
    // Adds up the natural plane sizes. NV12 at 64x64 gives 64 * 64 + 64 * 32 = 6144 bytes.
    for (int i = 0; i < f.planeCount(); ++i)
        total += f.bytesPerLine(i) * f.linesPerPlane(i);
    bytes.resize(size_t(total));
    // Neighbouring bytes differ by 7 modulo 256, so a swapped chroma pair or a read that is off by
    // one gives a different value.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uchar(i * 7 + 3);
    const uchar *planes[] = {bytes.data()};
    const int sizes[] = {total};
    const int strides[] = {0};
    return VideoFrameData::createFrom(f, 1, planes, sizes, strides);
}

} // namespace

// Goes from RGB32 to YUV and back, then compares with the source both through the explicit second
// conversion and through toImage on the YUV frame.
TEST(VideoFrameDataTest, RoundTripsThroughEveryYuvFormatKeepTheColours)
{
    for (const bool gray : {true, false})
    for (auto format : {VideoFrameFormat::NV12, VideoFrameFormat::NV21, VideoFrameFormat::YUYV,
                        VideoFrameFormat::UYVY, VideoFrameFormat::YUV420P}) {
        SCOPED_TRACE(VideoFrameFormat::pixelFormatName(format));
        SCOPED_TRACE(gray ? "grey" : "colour");
        // Grey input gets the tighter limit because it leaves chroma neutral; coloured input has
        // to allow for the matrix error described at blockGradient.
        const int tolerance = gray ? 2 : 5;
        const QImage source = blockGradient(320, 240, gray);
        const VideoFrameDataPtr rgb = VideoFrameData::createFrom(source);
        ASSERT_TRUE(rgb);
        EXPECT_EQ(rgb->videoFrameFormat(), VideoFrameFormat(VideoFrameFormat::RGB32, QSize(320, 240)));
        // The size in the requested format is not used: asking for 1x1 here, or for an empty size
        // below, still yields 320x240.
        const VideoFrameDataPtr yuv = rgb->convertToFormat(VideoFrameFormat(format, QSize(1, 1)));
        ASSERT_TRUE(yuv);
        EXPECT_EQ(yuv->videoFrameFormat(), VideoFrameFormat(format, QSize(320, 240)));
        const VideoFrameDataPtr back = yuv->convertToFormat(VideoFrameFormat(VideoFrameFormat::RGB32, QSize()));
        ASSERT_TRUE(back);
        EXPECT_LE(testkit::maxChannelDifference(back->toImage(), source), tolerance);
        EXPECT_LE(testkit::maxChannelDifference(yuv->toImage(), source), tolerance);
    }
}

// NV12 stores chroma pairs as U, V and NV21 as V, U. Converting between them must leave luma
// untouched and exchange the two bytes of a pair.
TEST(VideoFrameDataTest, ConversionBetweenSemiPlanarOrdersSwapsChroma)
{
    const VideoFrameDataPtr nv12 = VideoFrameData::createFrom(blockGradient(64, 32))->convertToFormat(
        VideoFrameFormat(VideoFrameFormat::NV12, QSize()));
    ASSERT_TRUE(nv12);
    const VideoFrameDataPtr nv21 = nv12->convertToFormat(VideoFrameFormat(VideoFrameFormat::NV21, QSize()));
    ASSERT_TRUE(nv21);
    EXPECT_EQ(nv21->videoFrameFormat().m_pixelFormat, VideoFrameFormat::NV21);
    EXPECT_EQ(std::memcmp(nv12->bits(0), nv21->bits(0), 64 * 32), 0);
    // i stands on the first byte of a pair, hence the step of 2 and the crosswise comparison of i
    // with i + 1.
    for (int i = 0; i < 32 * 16; i += 2) {
        EXPECT_EQ(nv12->bits(1)[i], nv21->bits(1)[i + 1]);
        EXPECT_EQ(nv12->bits(1)[i + 1], nv21->bits(1)[i]);
    }
    const VideoFrameDataPtr same = nv12->convertToFormat(VideoFrameFormat(VideoFrameFormat::NV12, QSize()));
    ASSERT_TRUE(same);
    // Luma is two thirds of a 4:2:0 frame: 64 * 32 * 3 / 2 = 3072 bytes in total, of which 2048
    // are luma. Converting to the same format must preserve both planes.
    EXPECT_EQ(std::memcmp(same->bits(0), nv12->bits(0), size_t(nv12->dataSize() * 2 / 3)), 0);
    EXPECT_EQ(std::memcmp(same->bits(1), nv12->bits(1), 64 * 16), 0);

    testkit::LogCapture log;
    // JPEG is accepted as input to createFrom but not as a conversion target, so the result is
    // null and the reason is logged.
    EXPECT_FALSE(nv12->convertToFormat(VideoFrameFormat(VideoFrameFormat::JPEG, QSize(64, 32))));
    EXPECT_TRUE(log.contains("Conversion to JPEG format not supported"));
}

TEST(VideoFrameDataTest, OneContiguousBufferIsSplitIntoPlanes)
{
    // Large enough for both layouts below. The pattern repeats after 251 bytes, which divides
    // neither line length, so a plane start that is off by a line reads a different value.
    std::vector<uchar> bytes(size_t(704 * 720), 0);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uchar(i % 251);
    const VideoFrameFormat nv12(VideoFrameFormat::NV12, QSize(640, 480));
    const uchar *planes[] = {bytes.data()};

    // One size entry covers both planes: 480 luma lines plus 240 chroma lines make 720 lines of
    // 640 bytes.
    const int naturalSizes[] = {640 * 720};
    const int natural[] = {0};
    const VideoFrameDataPtr a = VideoFrameData::createFrom(nv12, 1, planes, naturalSizes, natural);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->bytesPerLine(0), 640);
    EXPECT_EQ(a->bytesPerPlane(0), 640 * 480);
    EXPECT_EQ(a->bytesPerPlane(1), 640 * 240);
    EXPECT_EQ(a->dataSize(), 640 * 720);
    // The chroma plane begins right after luma, at 640 * 480 = 307200.
    EXPECT_EQ(a->bits(1)[0], bytes[307200]);
    // NV12 has two planes, so asking for a third gives null.
    EXPECT_EQ(a->bits(2), nullptr);

    const int paddedSizes[] = {704 * 720};
    // The single stride applies to both planes. Chroma therefore starts at 704 * 480 = 337920, not
    // at 307200.
    const int padded[] = {704};
    const VideoFrameDataPtr b = VideoFrameData::createFrom(nv12, 1, planes, paddedSizes, padded);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->bytesPerPlane(0), 704 * 480);
    EXPECT_EQ(b->bytesPerPlane(1), 704 * 240);
    EXPECT_EQ(b->bits(1)[5], bytes[704 * 480 + 5]);
}

TEST(VideoFrameDataTest, AShortSingleBufferIsRefusedBeforeAnyPlaneIsRead)
{
    // The buffer holds the luma plane only; the chroma plane would lie beyond it.
    std::vector<uchar> lumaOnly(size_t(640 * 480), 16);
    // The buffer offers 307200 bytes while NV12 at this size needs 460800. A missing length check
    // would read 153600 bytes past the end.
    const uchar *planes[] = {lumaOnly.data()};
    const int sizes[] = {int(lumaOnly.size())};
    const int strides[] = {0};
    testkit::LogCapture log;
    EXPECT_FALSE(VideoFrameData::createFrom(VideoFrameFormat(VideoFrameFormat::NV12, QSize(640, 480)), 1, planes,
                                            sizes, strides));
    EXPECT_FALSE(log.messages(QtWarningMsg).isEmpty());
}

// The table probes the smallest accepted size for a given stride. Only the last line may omit its
// padding, so the minimum is stride * (lines - 1) + line length.
TEST(VideoFrameDataTest, PlaneSizeAndStrideRules)
{
    const VideoFrameFormat gray(VideoFrameFormat::RGB32, QSize(4, 3)); // 16 bytes a line, 3 lines
    std::vector<uchar> bytes(200, 9);
    const uchar *planes[] = {bytes.data()};
    struct Case
    {
        int size;
        int stride;
        bool accepted;
    };
    const Case cases[] = {
        {48, 0, true},                   // exactly the natural size
        {20 * 2 + 16, 20, true},         // the last line's padding missing
        {20 * 2 + 15, 20, false},        // one byte less
        {47, 0, false},                  // short of min x lines
        {60, 12, false},                 // stride below the line length
        {60, -20, true},                 // a negative stride counts by its magnitude
    };
    for (const Case &c : cases) {
        // Names the failing row in the output, for instance 55/20.
        SCOPED_TRACE(testing::Message() << c.size << "/" << c.stride);
        const int sizes[] = {c.size};
        const int strides[] = {c.stride};
        EXPECT_EQ(bool(VideoFrameData::createFrom(gray, 1, planes, sizes, strides)), c.accepted);
    }

    // Each plane is given more bytes than a 4x4 picture needs, so the refusals below come from the
    // plane count, the null size array or the invalid format, not from short data.
    const int sizes[] = {48, 48, 48};
    const int strides[] = {0, 0, 0};
    const uchar *three[] = {bytes.data(), bytes.data(), bytes.data()};
    const VideoFrameFormat yuv(VideoFrameFormat::YUV420P, QSize(4, 4));
    EXPECT_FALSE(VideoFrameData::createFrom(yuv, 2, three, sizes, strides));
    EXPECT_FALSE(VideoFrameData::createFrom(yuv, 9, three, sizes, strides));
    EXPECT_FALSE(VideoFrameData::createFrom(yuv, 3, three, nullptr, strides));
    EXPECT_TRUE(VideoFrameData::createFrom(yuv, 3, three, sizes, strides));
    EXPECT_FALSE(VideoFrameData::createFrom(VideoFrameFormat(), 1, three, sizes, strides));
}

// The claimed buffer size is the largest int, so the refusal cannot be blamed on short data. The
// real buffer has 64 bytes while the frame would take 8194 * 2 * 2 = 32776, so it must be refused
// before copying.
TEST(VideoFrameDataTest, SizesBeyondTheBoundAllocateNothing)
{
    std::vector<uchar> bytes(64, 0);
    const uchar *planes[] = {bytes.data()};
    const int sizes[] = {std::numeric_limits<int>::max()};
    const int strides[] = {0};
    EXPECT_FALSE(VideoFrameData::createFrom(VideoFrameFormat(VideoFrameFormat::YUYV, QSize(8194, 2)), 1, planes,
                                            sizes, strides));
    const VideoFrameDataPtr small = filled(VideoFrameFormat::NV12, QSize(64, 64));
    ASSERT_TRUE(small);
    // Scaling is bounded as well, even though the source frame itself is small and valid.
    EXPECT_FALSE(small->scale(QSize(10000, 10000)));
}

TEST(VideoFrameDataTest, JpegIsDecodedToRgb32)
{
    const QByteArray jpeg = quadrantJpeg();
    const VideoFrameDataPtr data = fromJpeg(jpeg);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->videoFrameFormat(), VideoFrameFormat(VideoFrameFormat::RGB32, QSize(640, 480)));
    const QImage image = data->toImage();
    // Samples are taken well inside the quadrants, because JPEG blurs colours near the edges.
    EXPECT_TRUE(near(image.pixel(10, 10), Qt::red, 8));
    EXPECT_TRUE(near(image.pixel(630, 470), Qt::white, 8));

    // Bytes that are no JPEG, and an empty array, must give null and not a blank frame.
    EXPECT_FALSE(fromJpeg(QByteArray("no picture at all")));
    EXPECT_FALSE(fromJpeg(QByteArray()));
}

TEST(VideoFrameDataTest, CropScaleAndRotationMovePixelsWhereExpected)
{
    const VideoFrameDataPtr data = fromJpeg(quadrantJpeg());
    ASSERT_TRUE(data);
    const VideoFrameDataPtr nv12 = data->convertToFormat(VideoFrameFormat(VideoFrameFormat::NV12, QSize()));
    ASSERT_TRUE(nv12);

    // Odd coordinates and sizes are aligned down: (3,5) 101x51 becomes (2,4) 100x50.
    for (const VideoFrameDataPtr &picture : {data, nv12}) {
        const VideoFrameDataPtr corner = picture->crop(QRect(3, 5, 101, 51));
        ASSERT_TRUE(corner);
        EXPECT_EQ(corner->videoFrameFormat().m_resolution, QSize(100, 50));
        EXPECT_TRUE(near(corner->toImage().pixel(50, 25), Qt::red, 12));
        const VideoFrameDataPtr green = picture->crop(QRect(400, 20, 200, 100));
        ASSERT_TRUE(green);
        // Pixel (100, 50) of the crop is (500, 70) in the source, inside the green quadrant.
        EXPECT_TRUE(near(green->toImage().pixel(100, 50), Qt::green, 12));
        const VideoFrameDataPtr white = picture->crop(QRect(340, 260, 280, 200));
        ASSERT_TRUE(white);
        EXPECT_TRUE(near(white->toImage().pixel(0, 0), Qt::white, 12));
    }
    {
        testkit::LogCapture log;
        // The region would end at (700, 500), outside 640x480. It is refused, not clipped.
        EXPECT_FALSE(data->crop(QRect(600, 400, 100, 100)));
        EXPECT_TRUE(log.contains("Invalid crop region"));
    }

    // Target sizes are aligned down as well, so 321x241 becomes 320x240 and the quadrant borders
    // land at x = 160 and y = 120.
    const VideoFrameDataPtr scaled = nv12->scale(QSize(321, 241));
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->videoFrameFormat(), VideoFrameFormat(VideoFrameFormat::NV12, QSize(320, 240)));
    const QImage small = scaled->toImage();
    EXPECT_TRUE(near(small.pixel(40, 40), Qt::red, 12));
    EXPECT_TRUE(near(small.pixel(280, 40), Qt::green, 12));
    EXPECT_TRUE(near(small.pixel(40, 200), Qt::blue, 12));
    // Aligning 1x1 down to even numbers leaves no pixels, so there is nothing to return.
    EXPECT_FALSE(nv12->scale(QSize(1, 1)));
    {
        testkit::LogCapture log;
        EXPECT_FALSE(nv12->scale(QSize(-4, 10)));
        EXPECT_TRUE(log.contains("Invalid size"));
    }

    // A quarter turn clockwise puts the bottom-left (blue) quadrant at the top left.
    for (const VideoFrameDataPtr &turned : {fromJpeg(quadrantJpeg(), Transform(false, Transform::Rotate90))}) {
        ASSERT_TRUE(turned);
        // A quarter turn exchanges width and height.
        EXPECT_EQ(turned->videoFrameFormat().m_resolution, QSize(480, 640));
        const QImage image = turned->toImage();
        EXPECT_TRUE(near(image.pixel(20, 20), Qt::blue, 12));
        EXPECT_TRUE(near(image.pixel(460, 20), Qt::red, 12));
        EXPECT_TRUE(near(image.pixel(460, 620), Qt::green, 12));
    }
    // Mirroring without rotation swaps left and right, which brings the green top-right quadrant
    // to the top left.
    const VideoFrameDataPtr mirrored = fromJpeg(quadrantJpeg(), Transform(true, Transform::Rotate0));
    ASSERT_TRUE(mirrored);
    EXPECT_TRUE(near(mirrored->toImage().pixel(20, 20), Qt::green, 12));
}

TEST(VideoFrameDataTest, RotationOfSemiPlanarGivesPlanarWithSplitChroma)
{
    std::vector<uchar> bytes;
    // Called for its byte pattern and to show that the unrotated frame is accepted; the rotated
    // frame is built from the same bytes.
    const VideoFrameDataPtr nv21 = filled(VideoFrameFormat::NV21, QSize(640, 480), &bytes);
    ASSERT_TRUE(nv21);
    const uchar *planes[] = {bytes.data()};
    const int sizes[] = {int(bytes.size())};
    const int strides[] = {0};
    const VideoFrameDataPtr turned = VideoFrameData::createFrom(
        VideoFrameFormat(VideoFrameFormat::NV21, QSize(640, 480)), Transform(false, Transform::Rotate90), 1, planes,
        sizes, strides);
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->videoFrameFormat(), VideoFrameFormat(VideoFrameFormat::YUV420P, QSize(480, 640)));
    // Clockwise: the result's top-right chroma sample is the source's first pair;
    // for NV21 the pair is V, U, so U is its second byte.
    const uchar *vu = bytes.data() + 640 * 480;
    // The turned chroma planes are 240 samples wide, so index 239 ends the first row. With the
    // pattern of filled, vu[0] is 3 and vu[1] is 10, which tells V from U.
    EXPECT_EQ(turned->bits(1)[239], vu[1]);
    EXPECT_EQ(turned->bits(2)[239], vu[0]);
    // And the top-left one is the first pair of the last chroma row.
    EXPECT_EQ(turned->bits(1)[0], vu[239 * 640 + 1]);
}

// Scaling YUYV changes the pixel format too, so callers must read the format from the result and
// not assume that of the source.
TEST(VideoFrameDataTest, PackedFormatsScaleAsNv12)
{
    const VideoFrameDataPtr yuyv = filled(VideoFrameFormat::YUYV, QSize(64, 48));
    ASSERT_TRUE(yuyv);
    const VideoFrameDataPtr scaled = yuyv->scale(QSize(32, 24));
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->videoFrameFormat(), VideoFrameFormat(VideoFrameFormat::NV12, QSize(32, 24)));
}

// The image is converted on request and shared between copies of a frame. Two threads asking at
// once, one through a copy, must end up with the same image.
TEST(VideoFrameDataTest, ConcurrentImageRequestsConvertOnce)
{
    const VideoFrameDataPtr nv12 = VideoFrameData::createFrom(blockGradient(640, 480))->convertToFormat(
        VideoFrameFormat(VideoFrameFormat::NV12, QSize()));
    ASSERT_TRUE(nv12);
    const VideoFrame frame(nv12, 1, false);
    QImage first;
    QImage second;
    std::thread a([&] { first = frame.toImage(); });
    std::thread b([&] { second = VideoFrame(frame).toImage(); });
    // Both joins come before the images are read, since each thread writes its own variable
    // without a lock.
    a.join();
    b.join();
    ASSERT_FALSE(first.isNull());
    // Compares addresses, not pixels: equal pointers mean one shared buffer, where two separate
    // conversions would give two. constBits is used because it does not detach the image.
    EXPECT_EQ(first.constBits(), second.constBits());
    EXPECT_EQ(frame.videoFrameFormat().m_pixelFormat, VideoFrameFormat::NV12);
}
