/*
 * Pins the wire format of encoded screen frames and their conversion to and from captured frames.
 * Small helpers build the expected bytes by hand, independently of the serialiser, so that a
 * change of layout shows up as a byte difference. A wire record is the sequence number, the
 * encoded frame as a byte array, and four metadata elements: pixel ratio, dpi, capture rectangle
 * and cursor. The tests go from exact bytes through malformed input to a run through a real VP9
 * encoder and decoder, where the metadata has to travel along as user data.
 */
#include "impl/EncodedScreenFrame.h"
#include "impl/ScreenSharingUtil.h"

#include "video_stream_kit/VideoStreamDecoder.h"
#include "video_stream_kit/VideoStreamEncoder.h"
#include "video_stream_kit/VideoStreamEncoderConfig.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"

#include <QMutex>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

using screen_sharer_impl::EncodedScreenFrame;
using screen_sharer_impl::ScreenSharingUtil;

namespace {

// Elements as a peer writes them: type byte, little-endian payload.
QByteArray le(quint64 value, int size)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xff));
    return bytes;
}
QByteArray u32(quint32 v) { return QByteArray(1, 7) + le(v, 4); }
// The cast to quint32 keeps the two's complement bits, so -1 becomes ff ff ff ff.
QByteArray i32(qint32 v) { return QByteArray(1, 6) + le(quint32(v), 4); }
QByteArray dbl(double v)
{
    // Copies the bit pattern of the double; a plain conversion to an integer would lose the
    // fraction.
    quint64 bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return QByteArray(1, 11) + le(bits, 8);
}
// The payload is preceded by its length in four bytes, which is what the overrun case below
// exploits.
QByteArray bytes(const QByteArray &v) { return QByteArray(1, 24) + le(quint32(v.size()), 4) + v; }
QByteArray rect(qint32 x, qint32 y, qint32 w, qint32 h)
{
    // Position and size are written, not two corners: one type byte plus 16 bytes of payload, 17
    // in all.
    return QByteArray(1, 34) + le(quint32(x), 4) + le(quint32(y), 4) + le(quint32(w), 4) + le(quint32(h), 4);
}
QByteArray point(qint32 x, qint32 y) { return QByteArray(1, 28) + le(quint32(x), 4) + le(quint32(y), 4); }
// The four elements take 9 + 5 + 17 + 9 = 40 bytes. Their order is part of the format.
QByteArray metadata(double ratio, int dpi, const QRect &r, const QPoint &p)
{
    return dbl(ratio) + i32(dpi) + rect(r.x(), r.y(), r.width(), r.height()) + point(p.x(), p.y());
}

// Two layers with different sizes, bit rates and data, so that a mix-up between layers would be
// noticed.
EncodedVideoFrame sampleFrame(const QByteArray &userData = QByteArray())
{
    EncodedVideoFrame frame(VideoCodecType::VP9, 42, QSize(640, 360),
                            {EncodedVideoFrameSVCLayer(QSize(320, 180), 300, QByteArray("low")),
                             EncodedVideoFrameSVCLayer(QSize(640, 360), 900, QByteArray("high"))},
                            true);
    frame.userData = userData;
    return frame;
}

// Without user data the serialiser fills in ratio 1.0, 96 dpi, the full frame as capture rectangle
// and (-1, -1) as cursor.
TEST(EncodedScreenFrameTest, EmptyUserDataSerialisesWithTheDefaults)
{
    const EncodedVideoFrame frame = sampleFrame();
    const QByteArray expected =
        u32(42) + bytes(frame.toByteArray()) + metadata(1.0, 96, QRect(0, 0, 640, 360), QPoint(-1, -1));
    EXPECT_EQ(ScreenSharingUtil::serializeEncodedScreenVideoFrame(frame), expected);
}

TEST(EncodedScreenFrameTest, ARoundTripKeepsTheFrameWithTheMetadataAsUserData)
{
    // Negative coordinates, as on a monitor left of the primary one, check that the sign survives.
    const QByteArray record = metadata(2.0, 192, QRect(-1920, 100, 1000, 500), QPoint(12, -3));
    const EncodedVideoFrame frame = sampleFrame(record);
    const QByteArray wire = ScreenSharingUtil::serializeEncodedScreenVideoFrame(frame);
    // The user data is appended to the wire unchanged, not decoded and replaced by defaults.
    EXPECT_EQ(wire, u32(42) + bytes(frame.toByteArray()) + record);

    const EncodedVideoFrame back = ScreenSharingUtil::deserializeEncodedScreenVideoFrame(wire);
    ASSERT_TRUE(back.isValid());
    EXPECT_EQ(back.codecType, VideoCodecType::VP9);
    EXPECT_EQ(back.sequenceNumber, 42u);
    EXPECT_EQ(back.originalFrameSize, QSize(640, 360));
    EXPECT_TRUE(back.isKeyFrame);
    ASSERT_EQ(back.layers.size(), 2);
    EXPECT_EQ(back.layers[1].resolution, QSize(640, 360));
    EXPECT_EQ(back.layers[1].bitrate, 900u);
    EXPECT_EQ(back.layers[1].data, QByteArray("high"));
    EXPECT_EQ(back.userData, record);
}

TEST(EncodedScreenFrameTest, TheOuterMetadataWinsOverTheEmbeddedOne)
{
    // The frame's own bytes carry one metadata record and the wire another. All their values
    // differ, so the comparison shows which one was taken.
    const EncodedVideoFrame frame = sampleFrame(metadata(1.0, 96, QRect(0, 0, 10, 10), QPoint(1, 1)));
    const QByteArray outer = metadata(1.5, 144, QRect(5, 6, 700, 400), QPoint(30, 40));
    // Six elements are needed; the seventh has to be ignored and not make the frame invalid.
    const QByteArray wire = u32(7) + bytes(frame.toByteArray()) + outer + i32(99); // a trailing element too
    const EncodedVideoFrame back = ScreenSharingUtil::deserializeEncodedScreenVideoFrame(wire);
    ASSERT_TRUE(back.isValid());
    EXPECT_EQ(back.userData, outer);
}

TEST(EncodedScreenFrameTest, BadBytesGiveAFrameThatIsNotValid)
{
    // Two well-formed elements that the cases extend or cut.
    const QByteArray good = u32(1) + bytes(sampleFrame().toByteArray());
    struct Case
    {
        const char *name;
        QByteArray wire;
        const char *log;
    };
    // Two log texts tell two stages apart. Bytes that split into elements, but in the wrong number
    // or of the wrong type, give the first; bytes that cannot be split give the second. Empty
    // input is a list of no elements and so belongs to the first. In the cursor case, left() keeps
    // 31 bytes, the metadata without its point, and a rectangle takes the sixth place. In the last
    // case the byte array's length promises three bytes more than are left.
    const Case cases[] = {
        {"empty", QByteArray(), "Bad serialized EncodedScreenFrame:"},
        {"five elements", good + dbl(1.0) + i32(96) + rect(0, 0, 1, 1), "Bad serialized EncodedScreenFrame:"},
        {"cursor as a rectangle", good + metadata(1.0, 96, QRect(0, 0, 1, 1), QPoint()).left(1 + 8 + 1 + 4 + 17)
                                      + rect(0, 0, 1, 1),
         "Bad serialized EncodedScreenFrame:"},
        {"not an argument list", QByteArray("\x63garbage", 8), "Bad serialized encoded screen video frame:"},
        {"element overruns the end", good.left(good.size() - 3), "Bad serialized encoded screen video frame:"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testkit::LogCapture log;
        const EncodedVideoFrame frame = ScreenSharingUtil::deserializeEncodedScreenVideoFrame(c.wire);
        EXPECT_FALSE(frame.isValid());
        EXPECT_TRUE(log.anyContains(QLatin1String(c.log)));
    }
    testkit::LogCapture log;
    // Empty input has to give a null frame as well, which the loop does not check.
    EXPECT_TRUE(ScreenSharingUtil::deserializeEncodedScreenVideoFrame(QByteArray()).isNull());
}

// The defaults come from the image here: its 64 x 32 size becomes the capture rectangle.
TEST(EncodedScreenFrameTest, AFrameWithoutMetadataConvertsWithTheDefaults)
{
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(Qt::green);
    VideoFrame frame(3, image);
    const ScreenCaptureFrame captured = ScreenSharingUtil::fromVideoFrame(frame);
    EXPECT_EQ(captured.frameNumber, 3u);
    EXPECT_EQ(captured.dpi, 96);
    EXPECT_EQ(captured.captureRect, QRect(0, 0, 64, 32));
    EXPECT_EQ(captured.cursorPos, QPoint(-1, -1));

    // Type byte 11 announces a double, but one byte follows instead of eight. The defaults must
    // then apply again.
    frame.userData = QByteArray("\x0b\x01", 2); // a cut record
    EXPECT_EQ(ScreenSharingUtil::fromVideoFrame(frame).cursorPos, QPoint(-1, -1));
}

// A smooth gradient with hard-edged light and dark blocks, so the picture comparison covers both
// soft areas and edges.
QImage patternImage(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(30, 60, 200));
    gradient.setColorAt(1, QColor(240, 200, 40));
    painter.fillRect(image.rect(), gradient);
    painter.fillRect(QRect(40, 30, 120, 80), QColor(250, 250, 250));
    painter.fillRect(QRect(200, 120, 90, 90), QColor(20, 20, 20));
    return image;
}

// Peak signal-to-noise ratio in decibels over the three colour channels. An error of 8 in every
// channel gives a mean square of 64 and 10 * log10(65025 / 64), about 30.1, so the limit of 30
// used below tolerates roughly that much.
double psnr(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    // A wrong size scores 0 and so fails the comparison.
    if (x.size() != y.size())
        return 0;
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)})
                sum += double(d) * d;
        }
    }
    const double mse = sum / (3.0 * x.width() * x.height());
    // Identical pictures would divide by zero; 99 stands in for infinity.
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

TEST(EncodedScreenFrameTest, ARealVp9RoundTripKeepsMetadataAndPicture)
{
    const QSize size(320, 240);
    QImage image = patternImage(size);
    // 320 x 240 pixels at ratio 2.0 match the 160 x 120 capture rectangle.
    image.setDevicePixelRatio(2.0);
    const QRect captureRect(100, 50, 160, 120);
    const QPoint cursor(17, 33);

    std::unique_ptr<VideoStreamEncoder> encoder(VideoStreamEncoder::createImpl(nullptr));
    ASSERT_TRUE(encoder->setConfig(VideoStreamEncoderConfig(VideoCodecType::VP9, size, 15, 3000, -1, false, true)));
    std::unique_ptr<VideoStreamDecoder> decoder(VideoStreamDecoder::createImpl(nullptr));
    QMutex mutex;
    QList<QByteArray> wire;
    QList<VideoFrame> decoded;
    // Direct connections run the lambdas in whichever thread emits, so both lists are reached
    // under the mutex.
    QObject::connect(encoder.get(), &VideoStreamEncoder::frameEncoded, encoder.get(),
                     [&](const EncodedVideoFrame &frame) {
                         QMutexLocker lock(&mutex);
                         wire.append(ScreenSharingUtil::serializeEncodedScreenVideoFrame(frame));
                     }, Qt::DirectConnection);
    QObject::connect(decoder.get(), &VideoStreamDecoder::frameDecoded, decoder.get(),
                     [&](const VideoFrame &frame) {
                         QMutexLocker lock(&mutex);
                         decoded.append(frame);
                     }, Qt::DirectConnection);
    ASSERT_TRUE(encoder->start());
    ASSERT_TRUE(decoder->start());

    for (quint32 number = 1; number <= 6; ++number) {
        ASSERT_TRUE(encoder->enqueueFrame(ScreenSharingUtil::toVideoFrame(
            ScreenCaptureFrame(number, image, 192, captureRect, cursor))));
        // Waits for each frame's output before the next is sent, so that the last wire entry is
        // the one just encoded.
        ASSERT_TRUE(testkit::waitUntil([&] {
            QMutexLocker lock(&mutex);
            return wire.size() >= int(number);
        }, 30000));
        QByteArray bytesOnWire;
        {
            // Copies under the lock and decodes outside it, so the encoder's callback is not held
            // up.
            QMutexLocker lock(&mutex);
            bytesOnWire = wire.last();
        }
        const EncodedVideoFrame frame = ScreenSharingUtil::deserializeEncodedScreenVideoFrame(bytesOnWire);
        ASSERT_TRUE(frame.isValid());
        ASSERT_TRUE(decoder->enqueueEncodedData(frame));
    }
    ASSERT_TRUE(testkit::waitUntil([&] {
        QMutexLocker lock(&mutex);
        return decoded.size() >= 6;
    }, 30000));
    // Both are stopped before the list of decoded frames is read without the lock.
    encoder->stop();
    decoder->stop();

    const ScreenCaptureFrame shown = ScreenSharingUtil::fromVideoFrame(decoded.last());
    EXPECT_EQ(shown.frameNumber, 6u);
    EXPECT_DOUBLE_EQ(shown.image.devicePixelRatio(), 2.0);
    EXPECT_EQ(shown.dpi, 192);
    EXPECT_EQ(shown.captureRect, captureRect);
    EXPECT_EQ(shown.cursorPos, cursor);
    // VP9 is lossy here, so the picture is compared by likeness, while the metadata above has to
    // be exact.
    EXPECT_GT(psnr(shown.image, patternImage(size)), 30.0);
}

} // namespace
