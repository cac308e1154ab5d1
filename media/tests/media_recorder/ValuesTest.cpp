/*
 * These tests pin down the contracts of three small value types: an exact rational number, a pixel
 * format numbered after FFmpeg's, and a video format that combines a pixel format, a frame size
 * and a frame rate. Most tests hold a table of inputs and expected results and loop over it,
 * naming the failing row in the message. Equality of rationals compares the stored numerator and
 * denominator, and many expectations here rest on that, in the video format as well. The pixel
 * format tests check enumerator values, names and plane counts against FFmpeg, then the
 * conversions from Qt's image and video frame formats.
 */
#include "PixelFormat.h"
#include "Rational.h"
#include "VideoFormat.h"

#include <QImage>
#include <QVideoFrameFormat>

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/pixdesc.h>
}

using media_recorder::PixelFormat;
using media_recorder::Rational;
using media_recorder::VideoFormat;

namespace {

// The temporary QDebug writes into text and is gone by the end of its statement, so the string is
// complete when it is returned. The exact comparisons below rely on nospace(), since automatic
// spacing could add blanks around the value.
QString debugText(const auto &value)
{
    QString text;
    QDebug(&text).nospace() << value;
    return text;
}

} // namespace

// Ordering of rationals, zero denominators included, as a table of a < b.
TEST(RationalTest, Ordering)
{
    struct Case
    {
        Rational a;
        Rational b;
        bool less;
    };
    // The sign may sit in either part: 1/-2 is below 1/3, while -1/-2 counts as 1/2 and is not. A
    // nonzero numerator over zero acts as an infinity of that sign, so 25/1 < 1/0 and -1/0 < 1/0.
    // With 0/0 the relation is not a strict order: 0/0 < 0/1 and 0/1 < 0/0 both hold, so sorting
    // code must not rely on it when 0/0 can occur.
    const Case cases[] = {
        {{1, 2}, {2, 3}, true},    {{2, 3}, {1, 2}, false},   {{1, 2}, {1, 2}, false},  {{1, 2}, {2, 4}, false},
        {{1, -2}, {1, 3}, true},   {{1, 3}, {1, -2}, false},  {{-1, -2}, {1, 3}, false}, {{25, 1}, {1, 0}, true},
        {{1, 0}, {25, 1}, false},  {{-1, 0}, {1, 0}, true},   {{1, 0}, {-1, 0}, false}, {{1, 0}, {1, 0}, false},
        {{0, 0}, {0, 1}, true},    {{0, 1}, {0, 0}, true},    {{0, 0}, {0, 0}, false},  {{0, 0}, {5, 0}, true},
        {{5, 0}, {0, 0}, true},    {{3, 2}, {0, 0}, false},   {{0, 0}, {3, 2}, true},   {{1, 2}, {1, 1}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(debugText(c.a) + QStringLiteral(" < ") + debugText(c.b)));
        EXPECT_EQ(c.a < c.b, c.less);
        // The other three operators are tied to <: > is < with its operands swapped, and >= and <=
        // are plain negations. For 1/2 and 2/4 this makes >= true although == would call them
        // different, because they are stored differently.
        EXPECT_EQ(c.b > c.a, c.less);
        EXPECT_EQ(c.a >= c.b, !c.less);
        EXPECT_EQ(c.b <= c.a, !c.less);
    }
    EXPECT_TRUE(Rational(1, 2) <= Rational(1, 2));
    EXPECT_TRUE(Rational(1, 2) >= Rational(1, 2));
}

TEST(RationalTest, ArithmeticReducesAndStorageDoesNot)
{
    // Since == compares stored parts, these lines check reduction as well as value.
    // Cross-multiplying 1/3 + 1/6 gives 9/18, which would not equal 1/2 until divided by 9.
    EXPECT_EQ(Rational(1, 3) + Rational(1, 6), Rational(1, 2));
    EXPECT_EQ(Rational(1, 2) - Rational(1, 3), Rational(1, 6));
    EXPECT_EQ(Rational(2, 3) * Rational(3, 4), Rational(1, 2));
    EXPECT_EQ(Rational(1, 2) / Rational(1, 4), Rational(2, 1));
    Rational r(1, 3);
    // The compound operators must reduce too: 1/3 + 1/3 ends as 2/3, and 2/3 times 3/1 is 6/3,
    // stored as 2/1.
    r += Rational(1, 3);
    EXPECT_EQ(r, Rational(2, 3));
    r *= Rational(3, 1);
    EXPECT_EQ(r, Rational(2, 1));

    // Construction keeps 50/2 as given. reduced() returns a new value and leaves its object alone,
    // as the second look at fifty shows, whereas reduce() rewrites the object and also returns the
    // result.
    const Rational fifty(50, 2);
    EXPECT_NE(fifty, Rational(25, 1));
    EXPECT_EQ(fifty.reduced(), Rational(25, 1));
    EXPECT_EQ(fifty, Rational(50, 2));
    Rational changed(50, 2);
    EXPECT_EQ(changed.reduce(), Rational(25, 1));
    EXPECT_EQ(changed, Rational(25, 1));

    // A double cannot hold 29.97 exactly, so the conversion has to settle on 2997/100 instead of
    // the long binary fraction behind it. 0.5 is exact and must still come out in lowest terms.
    EXPECT_EQ(Rational::fromRatioF(29.97, 100000), Rational(2997, 100));
    EXPECT_EQ(Rational::fromRatioF(0.5, 10), Rational(1, 2));
    // For fractions the greatest common divisor is the largest step that fits both a whole number
    // of times: 1/6 is two twelfths and 1/4 is three.
    EXPECT_EQ(Rational::greaterCommonDivisor(Rational(1, 6), Rational(1, 4)), Rational(1, 12));
    EXPECT_EQ(debugText(Rational(25, 1)), QStringLiteral("Rational{25/1}"));
    EXPECT_EQ(debugText(Rational(30000, 1001)), QStringLiteral("Rational{30000/1001}"));
}

TEST(PixelFormatTest, NoneAndFfmpegNumbering)
{
    // A default-constructed format is None, which pairs with FFmpeg's own "no format" number, -1,
    // in both directions.
    const PixelFormat none;
    EXPECT_EQ(none.name(), QStringLiteral("None"));
    EXPECT_EQ(none.toString(), QStringLiteral("PixelFormat::Format_None"));
    EXPECT_EQ(none.planesCount(), 0);
    EXPECT_FALSE(none.isPlanar());
    EXPECT_EQ(none.toAvPixelFormat(), -1);

    EXPECT_EQ(PixelFormat::fromAvPixelFormat(-1), PixelFormat::Format_None);
    EXPECT_EQ(PixelFormat::fromAvPixelFormat(AV_PIX_FMT_YUV420P), PixelFormat::Format_YUV420P);
    // FFmpeg counts from 0 and the enumerators here from 1, so YUV420P is 0 there and 1 here. The
    // literal numbers catch a reordering that a round trip through both conversions would miss.
    EXPECT_EQ(PixelFormat(PixelFormat::Format_YUV420P).toAvPixelFormat(), 0);
    EXPECT_EQ(int(PixelFormat::Format_YUV420P), 1);
    EXPECT_EQ(int(PixelFormat::Format_YUYV422), 2);
    EXPECT_EQ(int(PixelFormat::Format_RGB24), 3);
    EXPECT_EQ(int(PixelFormat::Format_BGR24), 4);
    EXPECT_EQ(int(PixelFormat::Format_YUV422P), 5);

    // One past FFmpeg's last format.
    EXPECT_EQ(PixelFormat::avPixelFormatsCount(), AV_PIX_FMT_NB);
    const PixelFormat past = PixelFormat::fromAvPixelFormat(AV_PIX_FMT_NB);
    EXPECT_EQ(past.toAvPixelFormat(), -1);
    EXPECT_EQ(past.planesCount(), 0);
    EXPECT_EQ(past.name(), QStringLiteral("Unknown"));
    EXPECT_EQ(past.toString(), QStringLiteral("Unknown"));
    EXPECT_EQ(debugText(PixelFormat(PixelFormat::Format_NV12)), QStringLiteral("PixelFormat::Format_NV12"));
}

TEST(PixelFormatTest, PlanesCounts)
{
    struct Case
    {
        PixelFormat::Value format;
        int planes;
    };
    // Planes are counted, not components: NV12 has three components but two planes, because U and
    // V share the second. YUVA420P adds a fourth plane for alpha, and BGRA packs all its
    // components into one.
    const Case cases[] = {{PixelFormat::Format_YUV420P, 3}, {PixelFormat::Format_NV12, 2},
                          {PixelFormat::Format_BGRA, 1},    {PixelFormat::Format_YUVA420P, 4},
                          {PixelFormat::Format_P010LE, 2},  {PixelFormat::Format_Gray8, 1}};
    for (const Case &c : cases) {
        const PixelFormat format(c.format);
        SCOPED_TRACE(qPrintable(format.toString()));
        EXPECT_EQ(format.planesCount(), c.planes);
        // Planar means more than one plane here, so single-component Gray8 is not planar.
        EXPECT_EQ(format.isPlanar(), c.planes > 1);
    }
}

// The naming rule on FFmpeg's names, its exceptions first.
TEST(PixelFormatTest, NamingRule)
{
    // By default the whole name is put in upper case, as in yuv420p to YUV420P. The exceptions
    // keep mixed case, add a depth (gray becomes Gray8) or replace the word (monow becomes
    // MonoWhite). The _vld ending is dropped for videotoolbox_vld but kept for dxva2_vld, so it
    // cannot be stripped in general.
    const std::pair<const char *, const char *> cases[] = {
        {"gray", "Gray8"},         {"gray16be", "Gray16BE"},     {"gray10le", "Gray10LE"},
        {"grayf32le", "GrayF32LE"}, {"monow", "MonoWhite"},      {"monob", "MonoBlack"},
        {"pal8", "Palette8"},      {"bgr4_byte", "BGR4_Byte"},   {"rgb4_byte", "RGB4_Byte"},
        {"bayer_bggr8", "Bayer_BGGR8"}, {"bayer_grbg16be", "Bayer_GRBG16BE"},
        {"videotoolbox_vld", "Videotoolbox"}, {"mediacodec", "MediaCodec"}, {"drm_prime", "DRM_Prime"},
        {"opencl", "OpenCL"},      {"vulkan", "Vulkan"},         {"yuv420p", "YUV420P"},
        {"0rgb", "0RGB"},          {"dxva2_vld", "DXVA2_VLD"},   {"d3d11", "D3D11"},
        {"p010le", "P010LE"},      {"x2rgb10le", "X2RGB10LE"},
    };
    for (const auto &[avName, name] : cases)
        EXPECT_EQ(PixelFormat::nameFromAvName(QString::fromLatin1(avName)), QString::fromLatin1(name)) << avName;
}

// Every enumerator stands at FFmpeg's number plus one and is named by the rule applied to
// FFmpeg's own name for that number.
TEST(PixelFormatTest, EnumeratorsFollowFfmpeg)
{
    struct Row
    {
        const char *enumerator;
        PixelFormat::Value value;
    };
    // The shared format list is expanded with a local macro, so a format added there gets its row
    // here by itself. An entry named NV12 turns into {"NV12", PixelFormat::Format_NV12}; the
    // second macro argument is not used.
    const Row rows[] = {
#define OMBRIX_TEST_PIXEL_FORMAT_ROW(name, av) {#name, PixelFormat::Format_##name},
        OMBRIX_RECORDER_PIXEL_FORMATS(OMBRIX_TEST_PIXEL_FORMAT_ROW)
#undef OMBRIX_TEST_PIXEL_FORMAT_ROW
    };
    // Building against an FFmpeg with more or fewer formats than the list fails here, which is the
    // sign that the list must be brought into line.
    EXPECT_EQ(int(std::size(rows)), AV_PIX_FMT_NB);
    for (const Row &row : rows) {
        const PixelFormat format(row.value);
        // FFmpeg gives null for a number it does not know. The assertion ends the test there,
        // because the checks after it need a name to compare with.
        const char *avName = av_get_pix_fmt_name(static_cast<AVPixelFormat>(format.toAvPixelFormat()));
        ASSERT_NE(avName, nullptr) << row.enumerator;
        EXPECT_EQ(format.name(), QString::fromLatin1(row.enumerator)) << avName;
        EXPECT_EQ(PixelFormat::nameFromAvName(QString::fromLatin1(avName)), QString::fromLatin1(row.enumerator));
        EXPECT_EQ(format.toString(), QStringLiteral("PixelFormat::Format_") + QString::fromLatin1(row.enumerator));
    }
}

TEST(PixelFormatTest, QtImageFormats)
{
    struct Case
    {
        QImage::Format qt;
        PixelFormat::Value format;
    };
    // Qt defines ARGB32 and RGB32 as 32-bit words, and on a little-endian machine the blue byte
    // comes first in memory, hence BGRA and BGR0. RGB888 is defined by byte order and keeps its
    // letters. RGBX64 and RGBA64 share one target, so the mapping cannot be reversed without
    // choosing between them.
    const Case cases[] = {
        {QImage::Format_Mono, PixelFormat::Format_MonoWhite},
        {QImage::Format_RGB32, PixelFormat::Format_BGR0},
        {QImage::Format_ARGB32, PixelFormat::Format_BGRA},
        {QImage::Format_RGB16, PixelFormat::Format_RGB565LE},
        {QImage::Format_RGB555, PixelFormat::Format_RGB555LE},
        {QImage::Format_RGB888, PixelFormat::Format_RGB24},
        {QImage::Format_RGB444, PixelFormat::Format_RGB444LE},
        {QImage::Format_RGBX8888, PixelFormat::Format_RGB0},
        {QImage::Format_RGBA8888, PixelFormat::Format_RGBA},
        {QImage::Format_BGR30, PixelFormat::Format_X2BGR10LE},
        {QImage::Format_RGB30, PixelFormat::Format_X2RGB10LE},
        {QImage::Format_Grayscale8, PixelFormat::Format_Gray8},
        {QImage::Format_RGBX64, PixelFormat::Format_RGBA64LE},
        {QImage::Format_RGBA64, PixelFormat::Format_RGBA64LE},
        {QImage::Format_Grayscale16, PixelFormat::Format_Gray16LE},
        {QImage::Format_BGR888, PixelFormat::Format_BGR24},
        // Without a match: premultiplied, indexed, alpha-only, CMYK-like, LSB mono, and
        // the float formats this FFmpeg lacks.
        {QImage::Format_ARGB32_Premultiplied, PixelFormat::Format_None},
        {QImage::Format_RGBA64_Premultiplied, PixelFormat::Format_None},
        {QImage::Format_RGBA8888_Premultiplied, PixelFormat::Format_None},
        {QImage::Format_Indexed8, PixelFormat::Format_None},
        {QImage::Format_Alpha8, PixelFormat::Format_None},
        {QImage::Format_MonoLSB, PixelFormat::Format_None},
        {QImage::Format_Invalid, PixelFormat::Format_None},
        {QImage::Format_RGBX16FPx4, PixelFormat::Format_None},
        {QImage::Format_RGBA32FPx4, PixelFormat::Format_None},
    };
    for (const Case &c : cases) {
        const PixelFormat format = PixelFormat::fromQImageFormat(c.qt);
        EXPECT_EQ(format, c.format) << int(c.qt);
        // Each match is a single-plane format.
        if (format != PixelFormat::Format_None)
            EXPECT_EQ(format.planesCount(), 1) << int(c.qt);
    }
}

TEST(PixelFormatTest, QtVideoFrameFormats)
{
    using Q = QVideoFrameFormat;
    struct Case
    {
        Q::PixelFormat qt;
        PixelFormat::Value format;
    };
    // Here the letters carry over in the same order: ARGB8888 becomes ARGB, unlike QImage's ARGB32
    // above. Jpeg and YUV420P both give YUV420P. YV12 has no match, as it stores the V plane
    // before U and would show swapped colours if taken for YUV420P.
    const Case cases[] = {
        {Q::Format_ARGB8888, PixelFormat::Format_ARGB},   {Q::Format_XRGB8888, PixelFormat::Format_0RGB},
        {Q::Format_BGRA8888, PixelFormat::Format_BGRA},   {Q::Format_BGRX8888, PixelFormat::Format_BGR0},
        {Q::Format_ABGR8888, PixelFormat::Format_ABGR},   {Q::Format_XBGR8888, PixelFormat::Format_0BGR},
        {Q::Format_RGBA8888, PixelFormat::Format_RGBA},   {Q::Format_RGBX8888, PixelFormat::Format_RGB0},
        {Q::Format_YUV420P, PixelFormat::Format_YUV420P}, {Q::Format_Jpeg, PixelFormat::Format_YUV420P},
        {Q::Format_YUV422P, PixelFormat::Format_YUV422P}, {Q::Format_UYVY, PixelFormat::Format_UYVY422},
        {Q::Format_YUYV, PixelFormat::Format_YUYV422},    {Q::Format_NV12, PixelFormat::Format_NV12},
        {Q::Format_NV21, PixelFormat::Format_NV21},       {Q::Format_Y8, PixelFormat::Format_Gray8},
        {Q::Format_Y16, PixelFormat::Format_Gray16LE},    {Q::Format_P010, PixelFormat::Format_P010LE},
        {Q::Format_P016, PixelFormat::Format_P016LE},     {Q::Format_YUV420P10, PixelFormat::Format_YUV420P10LE},
        {Q::Format_Invalid, PixelFormat::Format_None},    {Q::Format_ARGB8888_Premultiplied, PixelFormat::Format_None},
        {Q::Format_AYUV, PixelFormat::Format_None},       {Q::Format_YV12, PixelFormat::Format_None},
        {Q::Format_IMC1, PixelFormat::Format_None},       {Q::Format_IMC4, PixelFormat::Format_None},
        {Q::Format_SamplerExternalOES, PixelFormat::Format_None},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PixelFormat::fromQVideoFrameFormat(c.qt), c.format) << int(c.qt);
}

TEST(VideoFormatTest, ValidityEqualityAndText)
{
    const QSize vga(640, 480);
    struct Case
    {
        VideoFormat format;
        bool valid;
    };
    // A valid format needs a real pixel format, a size with both sides above zero and a usable
    // frame rate. The rate 1/1 passes, while 1/2, 0/1 and a zero denominator are refused.
    const Case cases[] = {
        {VideoFormat(PixelFormat::Format_YUV420P, vga, Rational(25, 1)), true},
        {VideoFormat(PixelFormat::Format_YUV420P, vga, Rational(30000, 1001)), true},
        {VideoFormat(PixelFormat::Format_YUV420P, vga, Rational(1, 1)), true},
        {VideoFormat(PixelFormat::Format_YUV420P, vga, Rational(1, 2)), false},
        {VideoFormat(PixelFormat::Format_YUV420P, vga, Rational(25, 0)), false},
        {VideoFormat(PixelFormat::Format_YUV420P, vga, Rational(0, 1)), false},
        {VideoFormat(PixelFormat::Format_YUV420P, QSize(), Rational(25, 1)), false},
        {VideoFormat(PixelFormat::Format_YUV420P, QSize(640, 0), Rational(25, 1)), false},
        {VideoFormat(PixelFormat::Format_None, vga, Rational(25, 1)), false},
        {VideoFormat(), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.format.isValid(), c.valid) << qPrintable(debugText(c.format));

    const VideoFormat a(PixelFormat::Format_YUV420P, vga, Rational(25, 1));
    EXPECT_EQ(a, VideoFormat(PixelFormat::Format_YUV420P, vga, Rational(25, 1)));
    // 50/2 is the same speed as 25/1 but is stored differently, so the formats differ. Reduce
    // rates first where such formats should match.
    EXPECT_NE(a, VideoFormat(PixelFormat::Format_YUV420P, vga, Rational(50, 2)));
    EXPECT_NE(a, VideoFormat(PixelFormat::Format_NV12, vga, Rational(25, 1)));
    EXPECT_NE(a, VideoFormat(PixelFormat::Format_YUV420P, QSize(640, 481), Rational(25, 1)));
    EXPECT_EQ(a.planesCount(), 3);
    EXPECT_TRUE(a.isPlanar());

    // Each field is followed by a comma and a space, the last one included, which is why the text
    // ends in ", }".
    EXPECT_EQ(debugText(VideoFormat(PixelFormat::Format_YUV420P, QSize(1280, 720), Rational(25, 1))),
              QStringLiteral("VideoFormat{isValid=true, pixelFormat=PixelFormat::Format_YUV420P, planesCount=3, "
                             "frameSize=1280x720, frameRate=Rational{25/1}, }"));
    // The printer leaves the stream's spacing as it found it.
    QString text;
    // This stream keeps its automatic spacing, unlike the one in debugText(). A printer that
    // turned spacing off and did not restore it would make the text end in "}1".
    QDebug(&text) << VideoFormat() << 1;
    EXPECT_TRUE(text.endsWith(QStringLiteral("} 1 "))) << qPrintable(text);
}
