/*
 * Checks the way from a frame's colour tags to shader source by comparing values and text, without
 * drawing. The first suite builds frames and compares the VideoFrameColorMetadata read from them
 * with a table. The shader tests set the metadata by hand through describe and search the
 * generated source for the expected formulas, mostly in order with expectInOrder. The last suite
 * asks OpenGLTextures for the set of each pixel format and checks how it behaves before create().
 */
#include "../fixtures/FrameBuilder.h"

#include "impl/ffmpeg/OpenGLFragmentShaders.h"
#include "impl/ffmpeg/OpenGLNV12Textures.h"
#include "impl/ffmpeg/OpenGLP010LETextures.h"
#include "impl/ffmpeg/OpenGLTextures.h"
#include "impl/ffmpeg/OpenGLYUV420P10LETextures.h"
#include "impl/ffmpeg/OpenGLYUV420Textures.h"
#include "impl/ffmpeg/VideoFrameColorMetadata.h"

#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

using media_player_impl::OpenGLFragmentShaders;
using media_player_impl::OpenGLTextures;
using media_player_impl::VideoFrameColorMetadata;
using namespace media_player_test;

namespace {

// One row of the metadata table: the frame to build, then the values that must be read from it.
struct MetadataCase
{
    // Also becomes the last part of the test's name, so it must be unique and made of letters,
    // digits or underscores.
    const char *name;
    AVPixelFormat format;
    // Decides the matrix only when the colour space has no case of its own and the transfer is not
    // HDR.
    int width;
    // Written in braces as range, colour space, transfer and light level; what is left out keeps
    // its default.
    FrameColor color;
    int expectedRangeBits;
    VideoFrameColorMetadata::TransferKind expectedTransfer;
    VideoFrameColorMetadata::ColorMatrixKind expectedMatrix;
    // 1000, the default, unless the row gives the frame a light level of its own.
    int expectedMaxCLL;
};

// gtest finds this by argument-dependent lookup and prints the row's name in failures instead of
// its raw bytes.
void PrintTo(const MetadataCase &c, std::ostream *os)
{
    *os << c.name;
}

class ColorMetadataTest : public testing::TestWithParam<MetadataCase>
{
};

using M = VideoFrameColorMetadata;

} // namespace

TEST_P(ColorMetadataTest, DescribesTheFrame)
{
    const MetadataCase &c = GetParam();
    const auto frame = makeFlatFrame(c.format, c.width, 16, 16, 128, 128, c.color);
    // Fatal, because the metadata constructor dereferences the frame.
    ASSERT_TRUE(frame);
    // Has to exist before the metadata is built, since the constructor writes the log line checked
    // below.
    testkit::LogCapture log;
    const VideoFrameColorMetadata metadata(frame.get());
    EXPECT_EQ(metadata.m_mpegRangeBits, c.expectedRangeBits);
    EXPECT_EQ(metadata.m_transferKind, c.expectedTransfer);
    EXPECT_EQ(metadata.m_colorMatrixKind, c.expectedMatrix);
    EXPECT_EQ(metadata.m_maxCLL, c.expectedMaxCLL);
    // PQ and HLG are the only transfers in the table besides TransferNone, so anything else than
    // none means HDR.
    EXPECT_EQ(metadata.isHDR(), c.expectedTransfer != M::TransferNone);
    // The log prints the frame's own tags as enum numbers, in the order range, transfer, colour
    // space, but the resolved light level: a frame without one still logs 1000.
    EXPECT_TRUE(log.contains(QString("Initialized VideoFrameColorMetadata, AVFrame::color_range:%1, "
                                     "AVFrame::color_trc:%2, AVFrame::colorspace:%3, maxCLL:%4")
                                 .arg(int(c.color.range))
                                 .arg(int(c.color.transfer))
                                 .arg(int(c.color.space))
                                 .arg(c.expectedMaxCLL)));
}

// The widths 698 and 700 sit on both sides of HDWidth; 698 is the nearest even width below it, as
// 4:2:0 halves the chroma. The narrow BT.709 and wide BT.470BG rows show that an explicit colour
// space beats the width. FCC and constant-luminance BT.2020 have no case of their own, so the
// width decides: 320 gives BT.601 and 1280 gives BT.709. The RGB row still expects 8 range bits,
// because the range does not depend on the colour space.
INSTANTIATE_TEST_SUITE_P(
    Frames, ColorMetadataTest,
    testing::Values(
        MetadataCase{"LimitedSdNarrow", AV_PIX_FMT_YUV420P, 640, {}, 8, M::TransferNone, M::MatrixBT601, 1000},
        MetadataCase{"LimitedJustBelowHd", AV_PIX_FMT_YUV420P, 698, {}, 8, M::TransferNone, M::MatrixBT601, 1000},
        MetadataCase{"LimitedHdWide", AV_PIX_FMT_YUV420P, 700, {}, 8, M::TransferNone, M::MatrixBT709, 1000},
        // Untagged YUV is limited range, as video is unless it says otherwise.
        MetadataCase{"UntaggedRange", AV_PIX_FMT_YUV420P, 1280, {AVCOL_RANGE_UNSPECIFIED}, 8, M::TransferNone,
                     M::MatrixBT709, 1000},
        MetadataCase{"FullRangeFormat", AV_PIX_FMT_YUVJ420P, 640, {AVCOL_RANGE_UNSPECIFIED}, 0, M::TransferNone,
                     M::MatrixBT601, 1000},
        MetadataCase{"FullRangeTag", AV_PIX_FMT_YUV420P, 1280, {AVCOL_RANGE_JPEG}, 0, M::TransferNone, M::MatrixBT709,
                     1000},
        MetadataCase{"Bt470bgWide", AV_PIX_FMT_YUV420P, 1920, {AVCOL_RANGE_MPEG, AVCOL_SPC_BT470BG}, 8,
                     M::TransferNone, M::MatrixBT601, 1000},
        MetadataCase{"Smpte170m", AV_PIX_FMT_NV12, 1920, {AVCOL_RANGE_MPEG, AVCOL_SPC_SMPTE170M}, 8, M::TransferNone,
                     M::MatrixBT601, 1000},
        MetadataCase{"Bt709Narrow", AV_PIX_FMT_YUV420P, 320, {AVCOL_RANGE_MPEG, AVCOL_SPC_BT709}, 8, M::TransferNone,
                     M::MatrixBT709, 1000},
        MetadataCase{"Smpte240m", AV_PIX_FMT_YUV420P, 320, {AVCOL_RANGE_MPEG, AVCOL_SPC_SMPTE240M}, 8,
                     M::TransferNone, M::MatrixSMPTE240M, 1000},
        MetadataCase{"Rgb", AV_PIX_FMT_YUV420P, 320, {AVCOL_RANGE_MPEG, AVCOL_SPC_RGB}, 8, M::TransferNone,
                     M::MatrixNone, 1000},
        MetadataCase{"FccIsUnknown", AV_PIX_FMT_YUV420P, 320, {AVCOL_RANGE_MPEG, AVCOL_SPC_FCC}, 8, M::TransferNone,
                     M::MatrixBT601, 1000},
        MetadataCase{"ConstantLuminanceSdr", AV_PIX_FMT_YUV420P, 1280, {AVCOL_RANGE_MPEG, AVCOL_SPC_BT2020_CL}, 8,
                     M::TransferNone, M::MatrixBT709, 1000},
        MetadataCase{"Bt2020Sdr", AV_PIX_FMT_YUV420P10LE, 640, {AVCOL_RANGE_MPEG, AVCOL_SPC_BT2020_NCL}, 10,
                     M::TransferNone, M::MatrixBT2020, 1000},
        MetadataCase{"Pq10Bit", AV_PIX_FMT_YUV420P10LE, 640,
                     {AVCOL_RANGE_MPEG, AVCOL_SPC_BT2020_NCL, AVCOL_TRC_SMPTE2084}, 10, M::TransferPQ, M::MatrixBT2020,
                     1000},
        MetadataCase{"PqWithLightLevel", AV_PIX_FMT_P010LE, 640,
                     {AVCOL_RANGE_MPEG, AVCOL_SPC_BT2020_NCL, AVCOL_TRC_SMPTE2084, 400}, 10, M::TransferPQ,
                     M::MatrixBT2020, 400},
        // HDR without a colour space of its own is BT.2020 at any width.
        MetadataCase{"HlgUntaggedSpace", AV_PIX_FMT_P010LE, 640,
                     {AVCOL_RANGE_MPEG, AVCOL_SPC_UNSPECIFIED, AVCOL_TRC_ARIB_STD_B67}, 10, M::TransferHLG,
                     M::MatrixBT2020, 1000},
        MetadataCase{"FullRange10Bit", AV_PIX_FMT_YUV420P10LE, 640, {AVCOL_RANGE_JPEG, AVCOL_SPC_BT709}, 0,
                     M::TransferNone, M::MatrixBT709, 1000}),
    [](const testing::TestParamInfo<MetadataCase> &info) { return std::string(info.param.name); });

namespace {

// Fills the fields directly, so the shader tests don't depend on how tags are read from a frame.
VideoFrameColorMetadata describe(int bits, M::TransferKind transfer, M::ColorMatrixKind matrix, int maxCLL = 1000)
{
    VideoFrameColorMetadata metadata;
    metadata.m_mpegRangeBits = bits;
    metadata.m_transferKind = transfer;
    metadata.m_colorMatrixKind = matrix;
    metadata.m_maxCLL = maxCLL;
    return metadata;
}

// The pieces appear in this order, each once.
void expectInOrder(const QByteArray &source, const QList<QByteArray> &pieces)
{
    qsizetype from = 0;
    for (const QByteArray &piece : pieces) {
        // The search resumes after the end of the previous match, so pieces can't overlap and have
        // to be listed in source order.
        const qsizetype at = source.indexOf(piece, from);
        // Ends only this helper; the calling test goes on with its remaining checks.
        ASSERT_GE(at, 0) << "missing or out of order: " << piece.toStdString() << "\n" << source.toStdString();
        from = at + piece.size();
    }
}

} // namespace

// With neither HDR nor BT.2020 there is nothing to convert after the matrix, yet ColorTransfer and
// ColorConversion must still be defined as pass-throughs: the shader main calls ColorConversion
// whatever the metadata.
TEST(FragmentShaderAssemblyTest, SdrFrameGetsExpansionAndMatrixOnly)
{
    const QByteArray source = OpenGLFragmentShaders::createIncludesFrom(describe(8, M::TransferNone, M::MatrixBT709));
    // 8-bit limited luma runs from 16 to 235, a span of 219, and chroma spans 224 around 128. Luma
    // 235 therefore gives (235 - 16)/255 * 255/219 = 1.0.
    expectInOrder(source, {"(y - 16.0/255.0) * (255.0/219.0)", "(u - 128.0/255.0) * (255.0/224.0)",
                           "yuv.x + 1.5748 * yuv.z", "yuv.x - 0.1873 * yuv.y - 0.4681 * yuv.z",
                           "yuv.x + 1.8556 * yuv.y", "float ColorTransfer(float x)\n{\n    return x;",
                           "vec3 ColorConversion(vec3 rgb)\n{\n    return rgb;"});
    EXPECT_FALSE(source.contains("GamutConversion"));
    EXPECT_FALSE(source.contains("ToneMapping"));
    EXPECT_FALSE(source.contains("EXPOSURE"));
}

TEST(FragmentShaderAssemblyTest, FullRangeBt601HasNoExpansion)
{
    const QByteArray source = OpenGLFragmentShaders::createIncludesFrom(describe(0, M::TransferNone, M::MatrixBT601));
    // With 0 range bits luma passes unchanged and chroma is only centred on zero by taking off
    // 0.5.
    expectInOrder(source, {"return vec3(y, u - 0.5, v - 0.5);", "yuv.x + 1.402 * yuv.z",
                           "yuv.x - 0.344136 * yuv.y - 0.714136 * yuv.z", "yuv.x + 1.772 * yuv.y"});
}

// Follows the HDR chain from start to end: range expansion, matrix, PQ transfer, gamut conversion,
// exposure, tone mapping, gamma, and last the ColorConversion that calls them.
TEST(FragmentShaderAssemblyTest, Pq10BitBt2020GetsTheWholeHdrChain)
{
    const QByteArray source = OpenGLFragmentShaders::createIncludesFrom(describe(10, M::TransferPQ, M::MatrixBT2020));
    // The 10-bit limits are the 8-bit ones times 4: 16 becomes 64, 219 becomes 876 and 224 becomes
    // 896. The exposure comes to 10000/1000 * 250/100 = 25. The macro is expected before its use
    // in "EXPOSURE;", as the preprocessor needs it. The spacing inside the macro is part of the
    // match.
    expectInOrder(source, {"(y - 64.0/1023.0) * (1023.0/876.0)", "(u - 512.0/1023.0) * (1023.0/896.0)",
                           "yuv.x + 1.474678 * yuv.z", "yuv.x - 0.164553 * yuv.y - 0.571353 * yuv.z",
                           "yuv.x + 1.881448 * yuv.y", "2610.0 / 16384.0", "2523.0 / 32.0", "3424.0 / 4096.0",
                           "2413.0 / 128.0", "2392.0 / 128.0", "vec3(1.6605, -0.5876, -0.0728)",
                           "vec3(-0.1246, 1.1329, -0.0083)", "vec3(-0.0182, -0.1006, 1.1187)",
                           "\n#define EXPOSURE x = x * (10000.0 /1000.0)* (250.0 / 100.0)", "EXPOSURE;", "2.51",
                           "0.03", "2.43", "0.59", "0.14", "vec3(1.0 / 2.2)", "vec3 ColorConversion(vec3 rgb)",
                           "ColorTransfer(rgb.r)", "GamutConversion(x)", "ToneMapping(x)", "GammaCorrection(x)"});
}

TEST(FragmentShaderAssemblyTest, ExposureFollowsTheTransferAndLightLevel)
{
    // The light level is the divisor, so a dimmer 400 raises the factor from 25 to 10000/400 * 2.5
    // = 62.5.
    EXPECT_TRUE(OpenGLFragmentShaders::createIncludesFrom(describe(10, M::TransferPQ, M::MatrixBT2020, 400))
                    .contains("\n#define EXPOSURE x = x * (10000.0 /400.0)* (250.0 / 100.0)"));
    const QByteArray hlg = OpenGLFragmentShaders::createIncludesFrom(describe(12, M::TransferHLG, M::MatrixBT2020));
    // At 12 bits the limits are 16 times the 8-bit ones, 256 and 3504. HLG uses a fixed factor of
    // 1.25, without the light level.
    expectInOrder(hlg, {"(y - 256.0/4095.0) * (4095.0/3504.0)", "0.17883277", "0.28466892", "0.55991073",
                        "\n#define EXPOSURE x = x * 1.25\n"});
    // Called directly, because the assembled SDR source leaves tone mapping out; the exposure then
    // changes nothing.
    EXPECT_TRUE(OpenGLFragmentShaders::Aces_ToneMapping(describe(8, M::TransferNone, M::MatrixBT709))
                    .startsWith("\n#define EXPOSURE x = x\n"));
}

// Wide primaries without an HDR transfer: colours are moved to the other gamut, but no exposure or
// tone curve is applied.
TEST(FragmentShaderAssemblyTest, SdrBt2020ConvertsTheGamutOnly)
{
    const QByteArray source = OpenGLFragmentShaders::createIncludesFrom(describe(16, M::TransferNone, M::MatrixBT2020));
    // At 16 bits the limits are 256 times the 8-bit ones: 16 * 256 = 4096 and 219 * 256 = 56064.
    expectInOrder(source, {"(y - 4096.0/65535.0) * (65535.0/56064.0)", "vec3 GamutConversion(vec3 rgb)",
                           "vec3 ColorConversion(vec3 rgb)\n{\n    return GamutConversion(rgb);"});
    EXPECT_FALSE(source.contains("ToneMapping"));
}

// The HDR conversion calls GamutConversion whatever the primaries, so the function must exist here
// too or the shader would not compile.
TEST(FragmentShaderAssemblyTest, HdrInOtherPrimariesStillDefinesEveryFunction)
{
    const QByteArray source = OpenGLFragmentShaders::createIncludesFrom(describe(10, M::TransferPQ, M::MatrixBT709));
    EXPECT_TRUE(source.contains("vec3 GamutConversion(vec3 rgb)"));
    // This is the first coefficient of the BT.2020 gamut matrix, so its absence shows that BT.709
    // colours are not converted.
    EXPECT_FALSE(source.contains("1.6605"));
    EXPECT_TRUE(source.contains("ToneMapping(x)"));
}

namespace {

// One pixel format and the texture set that createInstance must return for it.
struct TexturesCase
{
    const char *name;
    AVPixelFormat format;
    // Empty: no set draws the format.
    const char *className;
    // Three for separate Y, U and V planes, two where U and V share one. It is 0, and not checked,
    // for formats without a set.
    int planes;
};

void PrintTo(const TexturesCase &c, std::ostream *os)
{
    *os << c.name;
}

class TexturesBeforeCreateTest : public testing::TestWithParam<TexturesCase>
{
};

} // namespace

// Each drawn format gets its own set; until create() every operation only warns.
TEST_P(TexturesBeforeCreateTest, OperationsWarnUntilCreated)
{
    const TexturesCase &c = GetParam();
    // No QObject parent is given, so the unique_ptr is the sole owner.
    std::unique_ptr<OpenGLTextures> textures(OpenGLTextures::createInstance(c.format, nullptr));
    if (QByteArray(c.className).isEmpty()) {
        EXPECT_EQ(textures, nullptr);
        return;
    }
    ASSERT_NE(textures, nullptr);
    EXPECT_EQ(textures->planeCount(), c.planes);
    EXPECT_TRUE(textures->isNull());
    // The source does not exist until create(), which is why OpenGLWidget creates the textures
    // before it adds their shader to the program.
    EXPECT_TRUE(textures->fragmentShader().isEmpty());
    // A frame in the set's own format, so that setData's refusal comes from the missing create()
    // and not from the frame.
    const auto frame = makeFlatFrame(c.format, 64, 32, 16, 128, 128);
    testkit::LogCapture log;
    // The program is null, so the check for create() has to come before any use of it.
    textures->bind(nullptr);
    textures->release();
    EXPECT_FALSE(textures->setData(frame.get()));
    // For bind on yuv420p the text is "Can't do OpenGLYUV420Textures::bind(). Do
    // OpenGLYUV420Textures::create() first.", as arg replaces both %1 markers with the class name.
    for (const char *operation : {"bind", "release", "setData"})
        EXPECT_TRUE(log.contains(QString("Can't do %1::%2(). Do %1::create() first.").arg(c.className, operation)))
            << operation;
}

// The 10-bit rows expect the names of the 8-bit classes: OpenGLYUV420P10LETextures inherits
// className(), so its warnings carry its base's name. The last three rows are formats for which
// createInstance must return null, the case OpenGLWidget answers with a painted message.
INSTANTIATE_TEST_SUITE_P(Formats, TexturesBeforeCreateTest,
                         testing::Values(TexturesCase{"Yuv420p", AV_PIX_FMT_YUV420P, "OpenGLYUV420Textures", 3},
                                         TexturesCase{"Yuvj420p", AV_PIX_FMT_YUVJ420P, "OpenGLYUV420Textures", 3},
                                         TexturesCase{"Yuv420p10le", AV_PIX_FMT_YUV420P10LE, "OpenGLYUV420Textures", 3},
                                         TexturesCase{"Nv12", AV_PIX_FMT_NV12, "OpenGLNV12Textures", 2},
                                         TexturesCase{"P010le", AV_PIX_FMT_P010LE, "OpenGLNV12Textures", 2},
                                         TexturesCase{"Gbrp", AV_PIX_FMT_GBRP, "", 0},
                                         TexturesCase{"Rgb24", AV_PIX_FMT_RGB24, "", 0},
                                         TexturesCase{"Yuv444p", AV_PIX_FMT_YUV444P, "", 0}),
                         [](const testing::TestParamInfo<TexturesCase> &info) { return std::string(info.param.name); });
