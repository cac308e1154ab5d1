/*
 * Draws synthetic frames through a real VideoSurface, reads the OpenGL widget's pixels back and
 * compares them with colours calculated on the CPU. A test calls show to create and expose a
 * surface, then draw to hand over a frame and grab the result; expectedColor works out the
 * reference from the same samples, and colorNear compares the two. Other tests check the widget's
 * geometry, the message for an unsupported format, the change of textures between frames and the
 * log. A surface has to be shown before draw is called, since the fixture holds none until then.
 */
#include "../fixtures/FrameBuilder.h"

#include "impl/ffmpeg/OpenGLTextures.h"
#include "impl/ffmpeg/OpenGLWidget.h"
#include "impl/ffmpeg/VideoSurface.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"

#include <QFontMetrics>
#include <QImage>
#include <QOpenGLShaderProgram>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using media_player_impl::OpenGLWidget;
using media_player_impl::SharedAVFrame;
using media_player_impl::VideoSurface;
using namespace media_player_test;

namespace {

// The conversion as the player's colour pipeline defines it, computed on the CPU.
struct Conversion
{
    int bits;          // sample depth: 8 or 10
    bool limited;      // limited range expansion
    double a, b, c, d; // R = y + a·v, G = y − b·u − c·v, B = y + d·u
    // With the default Sdr, the linear-light steps are skipped and the matrix result is used as it
    // is.
    enum { Sdr, Pq, Hlg } transfer = Sdr;
    // Whether linear RGB is converted from BT.2020 to BT.709 primaries.
    bool gamut = false;
    // Only read for Pq, where it sets the exposure.
    int maxCLL = 1000;
};

// The order is a, b, c, d as in Conversion. For BT.709 the outer two follow from the luma weights:
// 2 × (1 − 0.2126) = 1.5748 and 2 × (1 − 0.0722) = 1.8556.
constexpr double Bt601[] = {1.402, 0.344136, 0.714136, 1.772};
constexpr double Bt709[] = {1.5748, 0.1873, 0.4681, 1.8556};
constexpr double Bt2020[] = {1.474678, 0.164553, 0.571353, 1.881448};

// Taking the array by reference makes the compiler reject one that doesn't have four entries. The
// remaining fields keep their SDR defaults.
Conversion conversion(int bits, bool limited, const double (&m)[4])
{
    return Conversion{bits, limited, m[0], m[1], m[2], m[3]};
}

// The SMPTE ST 2084 curve from signal to linear light, where 1 stands for 10000 cd/m². A signal of
// 1 gives (1 − c1) / (c2 − c3) = 0.1640625 / 0.1640625, so the result is 1.
double pq(double x)
{
    const double m1 = 2610.0 / 16384.0, m2 = 2523.0 / 32.0, c1 = 3424.0 / 4096.0, c2 = 2413.0 / 128.0,
                 c3 = 2392.0 / 128.0;
    // The matrix can produce slightly negative channels, and a fractional power of a negative
    // number would be NaN.
    const double xp = std::pow(std::max(x, 0.0), 1.0 / m2);
    return std::pow(std::max(xp - c1, 0.0) / (c2 - c3 * xp), 1.0 / m1);
}

// The inverse HLG curve. Both branches meet at 0.5, where each gives about 1/12.
double hlg(double x)
{
    const double a = 0.17883277, b = 0.28466892, c = 0.55991073;
    return x <= 0.5 ? x * x / 3.0 : (std::exp((x - c) / a) + b) / 12.0;
}

QColor expectedColor(const Conversion &conv, int y, int u, int v)
{
    const double max = double((1 << conv.bits) - 1);
    double yn = y / max, un = u / max, vn = v / max;
    if (conv.limited) {
        // Limited-range limits grow with the bit depth: the factor is 1 for 8 bits and 4 for 10
        // bits, so black moves from 16 to 64.
        const double s = double(1 << (conv.bits - 8));
        // This reduces to (y − 16s) / (219s): for 8 bits, 180 becomes 164 / 219 = 0.749. Chroma is
        // centred on 128 and spans 224, so 100 becomes −0.125.
        yn = (yn - 16 * s / max) * max / (219 * s);
        un = (un - 128 * s / max) * max / (224 * s);
        vn = (vn - 128 * s / max) * max / (224 * s);
    } else {
        // The centre is 0.5 and not 128 / 255, so a neutral 128 leaves about 0.002, which shifts a
        // channel by less than one step of 255.
        un -= 0.5;
        vn -= 0.5;
    }
    double rgb[3] = {yn + conv.a * vn, yn - conv.b * un - conv.c * vn, yn + conv.d * un};
    // Linear light has to come before the change of primaries, because that matrix is valid only
    // for linear values.
    if (conv.transfer != Conversion::Sdr) {
        for (double &x : rgb)
            x = conv.transfer == Conversion::Pq ? pq(x) : hlg(x);
    }
    if (conv.gamut) {
        // Copies are needed because each row uses the three original values. The rows add up to
        // about 1, which keeps white and grey neutral.
        const double r = rgb[0], g = rgb[1], b = rgb[2];
        rgb[0] = 1.6605 * r - 0.5876 * g - 0.0728 * b;
        rgb[1] = -0.1246 * r + 1.1329 * g - 0.0083 * b;
        rgb[2] = -0.0182 * r - 0.1006 * g + 1.1187 * b;
    }
    if (conv.transfer != Conversion::Sdr) {
        // PQ exposure falls as the content's peak rises: 1000 gives 25 and 4000 gives 6.25. HLG
        // uses a fixed factor.
        const double exposure = conv.transfer == Conversion::Pq ? 10000.0 / conv.maxCLL * 2.5 : 1.25;
        for (double &x : rgb) {
            x *= exposure;
            // The curve squeezes bright values into 0 to 1: an input of 1 gives 2.54 / 3.16 =
            // 0.804, which the gamma step below raises to about 0.905.
            x = std::clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
            x = std::pow(std::max(x, 0.0), 1.0 / 2.2);
        }
    }
    // The clamp comes before rounding because saturated SDR colours can leave 0 to 1 after the
    // matrix.
    auto channel = [](double x) { return int(std::lround(std::clamp(x, 0.0, 1.0) * 255.0)); };
    return QColor(channel(rgb[0]), channel(rgb[1]), channel(rgb[2]));
}

::testing::AssertionResult colorNear(const QColor &actual, const QColor &expected, int tolerance = 3)
{
    // Each channel has to be within the tolerance by itself, so a large error in one can't be
    // hidden by the others. The default of 3 steps absorbs rounding differences between shader and
    // CPU.
    if (std::abs(actual.red() - expected.red()) <= tolerance && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << actual.name().toStdString() << ", expected "
                                         << expected.name().toStdString();
}

av_media_kit::VideoFileMetadata metadataOf(const QSize &size, av_media_kit::Transform transform = {})
{
    return av_media_kit::VideoFileMetadata("/v/clip.mp4", "mov,mp4,m4a,3gp,3g2,mj2", size, av_media_kit::FrameRate(),
                                           transform, 1.0 / 12800, 1000);
}

// A shown surface and what its OpenGL widget draws.
class VideoSurfaceTest : public testing::Test
{
protected:
    void show(const av_media_kit::VideoFileMetadata &metadata, const QSize &size)
    {
        // May be called again within a test; the new surface then replaces the old one. A failed
        // wait leaves only this helper, not the test.
        surface = std::make_unique<VideoSurface>(metadata);
        surface->resize(size);
        surface->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(surface.get()));
    }

    QImage draw(media_player_impl::UniqueAVFrame frame)
    {
        // release gives up the unique ownership, and the shared frame takes it over.
        surface->setVideoFrame(SharedAVFrame(frame.release()));
        // grabFramebuffer renders before it reads, so the result contains the new frame without
        // waiting for a paint event. Positions in the image are best derived from its own size,
        // since it is in device pixels.
        return surface->openGLWidget()->grabFramebuffer();
    }

    std::unique_ptr<VideoSurface> surface;
};

struct FlatCase
{
    const char *name;
    AVPixelFormat format;
    QSize size;
    FrameColor color;
    // On the scale of expected.bits, so up to 255 for 8-bit formats and 1023 for 10-bit ones.
    int y, u, v;
    Conversion expected;
};

void PrintTo(const FlatCase &c, std::ostream *os)
{
    *os << c.name;
}

class VideoSurfaceFlatTest : public VideoSurfaceTest, public testing::WithParamInterface<FlatCase>
{
};

// The enum has no name of its own, hence the decltype. The result is 10-bit limited range with the
// change of primaries switched on; a caller whose content is not BT.2020 has to switch it off.
Conversion hdr(const double (&m)[4], decltype(Conversion::transfer) transfer, int maxCLL = 1000)
{
    Conversion c = conversion(10, true, m);
    c.transfer = transfer;
    c.gamut = true;
    c.maxCLL = maxCLL;
    return c;
}

} // namespace

TEST_P(VideoSurfaceFlatTest, FlatFrameGivesTheExpectedRgb)
{
    const FlatCase &c = GetParam();
    // The surface is 16:9 like the frames of the cases, so the picture fills it without bars.
    show(metadataOf(c.size), QSize(320, 180));
    const QImage image = draw(makeFlatFrame(c.format, c.size.width(), c.size.height(), c.y, c.u, c.v, c.color));
    ASSERT_FALSE(image.isNull());
    // Tells a frame that was never uploaded apart from one drawn in the wrong colour.
    ASSERT_NE(surface->openGLWidget()->textures(), nullptr) << "nothing drawn";
    const QColor expected = expectedColor(c.expected, c.y, c.u, c.v);
    EXPECT_TRUE(colorNear(image.pixelColor(image.width() / 2, image.height() / 2), expected));
    EXPECT_TRUE(colorNear(image.pixelColor(2, 2), expected));
}

// The first two cases use the same untagged samples at different sizes, so only the choice of
// matrix differs: BT.601 gives red 242 and BT.709 gives 248. That is more than the tolerance of 3,
// so the wrong matrix fails.
INSTANTIATE_TEST_SUITE_P(
    Frames, VideoSurfaceFlatTest,
    testing::Values(
        FlatCase{"LimitedUnspecified640IsBt601", AV_PIX_FMT_YUV420P, {640, 360}, {}, 180, 100, 160,
                 conversion(8, true, Bt601)},
        FlatCase{"LimitedUnspecified1280IsBt709", AV_PIX_FMT_YUV420P, {1280, 720}, {}, 180, 100, 160,
                 conversion(8, true, Bt709)},
        FlatCase{"FullRangeFormat640IsBt601", AV_PIX_FMT_YUVJ420P, {640, 360}, {AVCOL_RANGE_JPEG}, 180, 100, 160,
                 conversion(8, false, Bt601)},
        FlatCase{"FullRangeTag1280IsBt709", AV_PIX_FMT_YUV420P, {1280, 720}, {AVCOL_RANGE_JPEG}, 60, 150, 90,
                 conversion(8, false, Bt709)},
        FlatCase{"Nv12Limited", AV_PIX_FMT_NV12, {640, 360}, {}, 120, 160, 90, conversion(8, true, Bt601)},
        FlatCase{"TenBitPlanarBt709", AV_PIX_FMT_YUV420P10LE, {640, 360}, {AVCOL_RANGE_MPEG, AVCOL_SPC_BT709}, 720,
                 400, 640, conversion(10, true, Bt709)},
        FlatCase{"P010Unspecified1280", AV_PIX_FMT_P010LE, {1280, 720}, {}, 500, 600, 420,
                 conversion(10, true, Bt709)},
        FlatCase{"PqBt2020Planar", AV_PIX_FMT_YUV420P10LE, {640, 360},
                 {AVCOL_RANGE_MPEG, AVCOL_SPC_BT2020_NCL, AVCOL_TRC_SMPTE2084}, 500, 480, 560, hdr(Bt2020, Conversion::Pq)},
        FlatCase{"PqBt2020P010WithLightLevel", AV_PIX_FMT_P010LE, {640, 360},
                 {AVCOL_RANGE_MPEG, AVCOL_SPC_BT2020_NCL, AVCOL_TRC_SMPTE2084, 4000}, 600, 470, 580,
                 hdr(Bt2020, Conversion::Pq, 4000)},
        FlatCase{"HlgBt2020", AV_PIX_FMT_P010LE, {640, 360},
                 {AVCOL_RANGE_MPEG, AVCOL_SPC_UNSPECIFIED, AVCOL_TRC_ARIB_STD_B67}, 600, 450, 600,
                 hdr(Bt2020, Conversion::Hlg)}),
    [](const testing::TestParamInfo<FlatCase> &info) { return std::string(info.param.name); });

TEST_F(VideoSurfaceTest, UnsupportedFormatShowsItsNameInWhite)
{
    show(metadataOf({320, 180}), QSize(320, 180));
    // Measures the message in the widget's font at 18 points to learn how large the drawn text
    // should be.
    QFont font = surface->openGLWidget()->font();
    font.setPointSize(18);
    const QRect text = QFontMetrics(font).boundingRect("No gbrp support");
    // Every paint tries again and shows the message again.
    for (int paint = 0; paint < 2; ++paint) {
        const QImage image = draw(makeFlatFrame(AV_PIX_FMT_GBRP, 320, 180, 0, 0, 0));
        EXPECT_EQ(surface->openGLWidget()->textures(), nullptr);
        // Starts as a null rectangle, which a union ignores, and grows to the bounds of the bright
        // pixels.
        QRect white;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).lightness() > 200)
                    white |= QRect(x, y, 1, 1);
        // The text's extent, centred; black around it.
        EXPECT_NEAR(white.width(), text.width(), 4) << "paint " << paint;
        EXPECT_LE(white.height(), text.height()) << "paint " << paint;
        EXPECT_NEAR(white.center().x(), image.width() / 2, 3) << "paint " << paint;
        EXPECT_NEAR(white.center().y(), image.height() / 2, 6) << "paint " << paint;
        EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::black));
    }
}

TEST_F(VideoSurfaceTest, QuarterTurnSwapsTheAspectAndTurnsThePicture)
{
    show(metadataOf({320, 160}, av_media_kit::Transform(false, av_media_kit::Transform::Rotate90)), QSize(400, 400));
    // Turned, 320 x 160 has the aspect 1:2, so it fits 400 x 400 as 200 x 400, with (400 − 200) /
    // 2 = 100 on each side.
    EXPECT_EQ(surface->openGLWidget()->geometry(), QRect(100, 0, 200, 400));
    // Dark left half, bright right half: turned a quarter counter-clockwise, the right
    // edge of the frame is the top of the picture.
    const QImage image =
        draw(makeFrame(AV_PIX_FMT_YUV420P, 320, 160, [](int x, int) { return x < 160 ? 16 : 235; }, 128, 128));
    // Luma 235 and 16 are the limited-range ends, so with neutral chroma they come out as pure
    // white and pure black.
    EXPECT_TRUE(colorNear(image.pixelColor(image.width() / 2, image.height() / 4), QColor(255, 255, 255)));
    EXPECT_TRUE(colorNear(image.pixelColor(image.width() / 2, image.height() * 3 / 4), QColor(0, 0, 0)));
    QMatrix4x4 quarterTurn;
    quarterTurn.rotate(90, 0, 0, 1);
    EXPECT_EQ(surface->openGLWidget()->videoMatrix(), quarterTurn);
}

TEST_F(VideoSurfaceTest, LetterboxingCentresThePicture)
{
    // The height limits the size here: 400 × 640 / 480 = 533.3, leaving 133 on the left. After the
    // resize below the width limits it: 400 x 300, with 150 above.
    show(metadataOf({640, 480}), QSize(800, 400));
    // 640 x 480 fitted into 800 x 400 is 533 x 400.
    EXPECT_EQ(surface->openGLWidget()->geometry(), QRect(133, 0, 533, 400));
    surface->resize(400, 600);
    testkit::processEventsFor(20);
    EXPECT_EQ(surface->openGLWidget()->geometry(), QRect(0, 150, 400, 300));
    // Without a known resolution the picture covers the surface.
    show(av_media_kit::VideoFileMetadata(), QSize(300, 200));
    EXPECT_EQ(surface->openGLWidget()->geometry(), QRect(0, 0, 300, 200));
    // The bars are the surface's own black.
    EXPECT_TRUE(surface->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(VideoSurfaceTest, BarsAreBlack)
{
    show(metadataOf({640, 480}), QSize(800, 400));
    QImage image(surface->size(), QImage::Format_RGB32);
    // Filled with red first, so that a black pixel proves the surface painted the bar.
    image.fill(Qt::red);
    // The region is just the left bar, 133 pixels wide, which keeps the picture's widget out of
    // the rendering.
    surface->render(&image, QPoint(), QRegion(QRect(0, 0, 133, 400)));
    EXPECT_EQ(image.pixelColor(60, 200), QColor(Qt::black));
}

TEST_F(VideoSurfaceTest, FrameOfAnotherSizeGetsTexturesOfItsOwn)
{
    show(metadataOf({320, 240}), QSize(320, 240));
    QImage image = draw(makeFlatFrame(AV_PIX_FMT_YUV420P, 320, 240, 180, 100, 160));
    ASSERT_NE(surface->openGLWidget()->textures(), nullptr);
    EXPECT_EQ(surface->openGLWidget()->textures()->frameSize(), QSize(320, 240));
    // The metadata still says 320 x 240; the textures must follow the frame. Its colour differs
    // from the first frame's, so a stale texture would fail the colour check.
    image = draw(makeFlatFrame(AV_PIX_FMT_YUV420P, 640, 480, 60, 150, 90));
    ASSERT_NE(surface->openGLWidget()->textures(), nullptr);
    EXPECT_EQ(surface->openGLWidget()->textures()->frameSize(), QSize(640, 480));
    EXPECT_TRUE(colorNear(image.pixelColor(160, 120), expectedColor(conversion(8, true, Bt601), 60, 150, 90)));
    // And another format.
    image = draw(makeFlatFrame(AV_PIX_FMT_NV12, 640, 480, 120, 160, 90));
    // The size is unchanged here, so the format alone has to cause new textures.
    EXPECT_EQ(surface->openGLWidget()->textures()->avPixelFormat(), AV_PIX_FMT_NV12);
    EXPECT_TRUE(colorNear(image.pixelColor(160, 120), expectedColor(conversion(8, true, Bt601), 120, 160, 90)));
}

TEST_F(VideoSurfaceTest, HdrInBt709PrimariesStillDraws)
{
    show(metadataOf({640, 360}), QSize(320, 180));
    testkit::LogCapture log;
    const QImage image = draw(makeFlatFrame(AV_PIX_FMT_YUV420P10LE, 640, 360, 500, 480, 560,
                                            {AVCOL_RANGE_MPEG, AVCOL_SPC_BT709, AVCOL_TRC_SMPTE2084}));
    // A missing program means the shaders for this combination could not be used; the captured log
    // then gives the details.
    ASSERT_NE(surface->openGLWidget()->program(), nullptr) << log.messages().join('\n').toStdString();
    Conversion expected = hdr(Bt709, Conversion::Pq);
    // hdr switches the change of primaries on, but this frame is tagged BT.709, so the expected
    // colour must leave that step out.
    expected.gamut = false;
    EXPECT_TRUE(colorNear(image.pixelColor(160, 90), expectedColor(expected, 500, 480, 560)));
}

TEST_F(VideoSurfaceTest, NoFrameIsBlackAndSetupIsLogged)
{
    // Capturing starts before the surface is shown, because the OpenGL setup writes its messages
    // while the widget is first brought up.
    testkit::LogCapture log;
    show(metadataOf({320, 180}), QSize(320, 180));
    const QImage image = surface->openGLWidget()->grabFramebuffer();
    EXPECT_EQ(image.pixelColor(160, 90), QColor(Qt::black));
    EXPECT_TRUE(surface->openGLWidget()->hasBuffers());
    EXPECT_TRUE(log.anyContains("Available OpenGL features: "));
    EXPECT_FALSE(log.anyContains("Missing OpenGL feature"));
}
