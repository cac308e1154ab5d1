/*
 * Builds the fragment shader's helper functions as GLSL text, choosing a body for each stage from
 * the colour metadata. The variants of a stage share one name and signature, so a shader may hold
 * only one of them, and the main function calls it without knowing which was chosen.
 * createIncludesFrom() appends the stages so that each function stands before its callers, as GLSL
 * requires. Constants are kept as strings and pasted in unchanged, leaving the arithmetic to the
 * shader compiler.
 */
#include "impl/ffmpeg/OpenGLFragmentShaders.h"

namespace media_player_impl {

namespace {

// Limited-range expansion for n bits, s = 2^(n-8), m = 2^n - 1: Y = (y - 16s/m) × m/(219s),
// U and V = (c - 128s/m) × m/(224s).
struct RangeExpansion
{
    int bits;
    const char *yOffset;
    const char *yScale;
    const char *uvOffset;
    const char *uvScale;
};

// For 10 bits s is 4, which gives 16·4 = 64, 219·4 = 876, 128·4 = 512 and 224·4 = 896 over a
// maximum of 1023. Limited-range white, 940, then becomes (940 - 64) / 876 = 1.0. The decimal
// points matter: without them GLSL would divide integers.
constexpr RangeExpansion RangeExpansions[] = {
    {8, "16.0/255.0", "255.0/219.0", "128.0/255.0", "255.0/224.0"},
    {10, "64.0/1023.0", "1023.0/876.0", "512.0/1023.0", "1023.0/896.0"},
    {12, "256.0/4095.0", "4095.0/3504.0", "2048.0/4095.0", "4095.0/3584.0"},
    {14, "1024.0/16383.0", "16383.0/14016.0", "8192.0/16383.0", "16383.0/14336.0"},
    {16, "4096.0/65535.0", "65535.0/56064.0", "32768.0/65535.0", "65535.0/57344.0"},
};

// R = y + a·v, G = y − b·u − c·v, B = y + d·u.
struct ColorMatrix
{
    VideoFrameColorMetadata::ColorMatrixKind kind;
    const char *a;
    const char *b;
    const char *c;
    const char *d;
};

// The factors follow from the luma weights of red and blue: a = 2(1 - Kr) and d = 2(1 - Kb). For
// BT.709, Kr = 0.2126 gives 1.5748 and Kb = 0.0722 gives 1.8556.
constexpr ColorMatrix ColorMatrices[] = {
    {VideoFrameColorMetadata::MatrixBT601, "1.402", "0.344136", "0.714136", "1.772"},
    {VideoFrameColorMetadata::MatrixBT709, "1.5748", "0.1873", "0.4681", "1.8556"},
    {VideoFrameColorMetadata::MatrixBT2020, "1.474678", "0.164553", "0.571353", "1.881448"},
    {VideoFrameColorMetadata::MatrixSMPTE240M, "1.5756", "0.2253", "0.4767", "1.8270"},
};

QByteArray rangeExpansion(int bits)
{
    for (const RangeExpansion &row : RangeExpansions) {
        if (row.bits != bits)
            continue;
        return QByteArray("\nvec3 MPEGRangeExpansion(float y, float u, float v)\n{\n") + "    return vec3((y - "
            + row.yOffset + ") * (" + row.yScale + "),\n" + "                (u - " + row.uvOffset + ") * ("
            + row.uvScale + "),\n" + "                (v - " + row.uvOffset + ") * (" + row.uvScale + "));\n}\n";
    }
    // A depth without a row, such as 0, gets the variant that leaves luma alone and only centres
    // chroma.
    return OpenGLFragmentShaders::MPEGRangeExpansion_None();
}

QByteArray colorMatrix(VideoFrameColorMetadata::ColorMatrixKind kind)
{
    for (const ColorMatrix &row : ColorMatrices) {
        if (row.kind != kind)
            continue;
        // yuv.y holds U and yuv.z holds V, both already centred on zero by the range expansion. A
        // grey pixel has both at 0 and comes out as R = G = B = Y.
        return QByteArray("\nvec3 ColorMatrix(vec3 yuv)\n{\n") + "    return vec3(yuv.x + " + row.a + " * yuv.z,\n"
            + "                yuv.x - " + row.b + " * yuv.y - " + row.c + " * yuv.z,\n" + "                yuv.x + "
            + row.d + " * yuv.y);\n}\n";
    }
    // A kind without a row passes the range-expanded vector through unchanged.
    return OpenGLFragmentShaders::ColorMatrix_None();
}

} // namespace

QByteArray OpenGLFragmentShaders::qualifiers()
{
    // Empty, so the assembled source starts directly with the range expansion.
    return QByteArray();
}

QByteArray OpenGLFragmentShaders::MPEGRangeExpansion_None()
{
    // Chroma is stored with its zero point in the middle of the range; subtracting 0.5 gives the
    // signed values the matrix needs.
    return "\nvec3 MPEGRangeExpansion(float y, float u, float v)\n{\n    return vec3(y, u - 0.5, v - 0.5);\n}\n";
}

QByteArray OpenGLFragmentShaders::MPEGRangeExpansion_8Bit()
{
    return rangeExpansion(8);
}

QByteArray OpenGLFragmentShaders::MPEGRangeExpansion_10Bit()
{
    return rangeExpansion(10);
}

QByteArray OpenGLFragmentShaders::MPEGRangeExpansion_12Bit()
{
    return rangeExpansion(12);
}

QByteArray OpenGLFragmentShaders::MPEGRangeExpansion_14Bit()
{
    return rangeExpansion(14);
}

QByteArray OpenGLFragmentShaders::MPEGRangeExpansion_16Bit()
{
    return rangeExpansion(16);
}

QByteArray OpenGLFragmentShaders::ColorMatrix_None()
{
    return "\nvec3 ColorMatrix(vec3 yuv)\n{\n    return yuv;\n}\n";
}

QByteArray OpenGLFragmentShaders::BT601_ColorMatrix()
{
    return colorMatrix(VideoFrameColorMetadata::MatrixBT601);
}

QByteArray OpenGLFragmentShaders::BT709_ColorMatrix()
{
    return colorMatrix(VideoFrameColorMetadata::MatrixBT709);
}

QByteArray OpenGLFragmentShaders::BT2020_ColorMatrix()
{
    return colorMatrix(VideoFrameColorMetadata::MatrixBT2020);
}

QByteArray OpenGLFragmentShaders::SMPTE240M_ColorMatrix()
{
    return colorMatrix(VideoFrameColorMetadata::MatrixSMPTE240M);
}

QByteArray OpenGLFragmentShaders::ColorTransfer_None()
{
    return "\nfloat ColorTransfer(float x)\n{\n    return x;\n}\n";
}

// Both max() calls keep pow() away from negative bases, for which GLSL leaves the result
// undefined; the colour matrix can produce values below 0. Because c1 = c3 - c2 + 1, an input of
// 1.0 gives exactly (1 - c1) / (c2 - c3) = 1.0, the top of the scale.
QByteArray OpenGLFragmentShaders::PQ_ColorTransfer()
{
    // SMPTE ST 2084 EOTF.
    return "\nfloat ColorTransfer(float x)\n"
           "{\n"
           "    const float m1 = 2610.0 / 16384.0;\n"
           "    const float m2 = 2523.0 / 32.0;\n"
           "    const float c1 = 3424.0 / 4096.0;\n"
           "    const float c2 = 2413.0 / 128.0;\n"
           "    const float c3 = 2392.0 / 128.0;\n"
           "    float xp = pow(max(x, 0.0), 1.0 / m2);\n"
           "    return pow(max(xp - c1, 0.0) / (c2 - c3 * xp), 1.0 / m1);\n"
           "}\n";
}

// The two branches meet at x = 0.5, where both give 1/12: 0.25 / 3 on one side and (0.7153 +
// 0.2847) / 12 on the other. An input of 1.0 gives 1.0.
QByteArray OpenGLFragmentShaders::HLG_ColorTransfer()
{
    // ARIB STD-B67 inverse OETF.
    return "\nfloat ColorTransfer(float x)\n"
           "{\n"
           "    const float a = 0.17883277;\n"
           "    const float b = 0.28466892;\n"
           "    const float c = 0.55991073;\n"
           "    if (x <= 0.5)\n"
           "        return x * x / 3.0;\n"
           "    return (exp((x - c) / a) + b) / 12.0;\n"
           "}\n";
}

// Each row sums to 1 within rounding, so white and greys keep their value. Saturated colours can
// leave 0..1: pure green becomes (-0.5876, 1.1329, -0.1006), so a caller has to cope with negative
// channels.
QByteArray OpenGLFragmentShaders::Gamut_Conversion()
{
    return "\nvec3 GamutConversion(vec3 rgb)\n"
           "{\n"
           "    return vec3(dot(vec3(1.6605, -0.5876, -0.0728), rgb),\n"
           "                dot(vec3(-0.1246, 1.1329, -0.0083), rgb),\n"
           "                dot(vec3(-0.0182, -0.1006, 1.1187), rgb));\n"
           "}\n";
}

QByteArray OpenGLFragmentShaders::Gamma_Correction()
{
    // Negative channels, which the gamut conversion can produce, are cut to 0 before pow(). A
    // linear 0.5 comes out as about 0.73.
    return "\nvec3 GammaCorrection(vec3 rgb)\n{\n    return pow(max(rgb, vec3(0.0)), vec3(1.0 / 2.2));\n}\n";
}

QByteArray OpenGLFragmentShaders::ColorConversion_None()
{
    return "\nvec3 ColorConversion(vec3 rgb)\n{\n    return rgb;\n}\n";
}

QByteArray OpenGLFragmentShaders::ColorConversion_BT2020_BT709()
{
    return "\nvec3 ColorConversion(vec3 rgb)\n{\n    return GamutConversion(rgb);\n}\n";
}

// The order is fixed: the transfer makes the channels linear, the gamut matrix mixes them, tone
// mapping brings them into 0..1, and gamma encodes the result for display.
QByteArray OpenGLFragmentShaders::ColorConversion_HDR_SDR()
{
    return "\nvec3 ColorConversion(vec3 rgb)\n"
           "{\n"
           "    vec3 x = vec3(ColorTransfer(rgb.r), ColorTransfer(rgb.g), ColorTransfer(rgb.b));\n"
           "    x = GamutConversion(x);\n"
           "    x = ToneMapping(x);\n"
           "    return GammaCorrection(x);\n"
           "}\n";
}

// The macro works on a variable named x, so ToneMapping() must keep that parameter name. The curve
// flattens towards the top, and the clamp holds the result in 0..1.
QByteArray OpenGLFragmentShaders::Aces_ToneMapping(const VideoFrameColorMetadata &metadata)
{
    QByteArray exposure;
    switch (metadata.m_transferKind) {
    case VideoFrameColorMetadata::TransferPQ:
        // With m_maxCLL at 1000 the factor is 10 · 2.5 = 25. Content at that peak is 0.1 after the
        // PQ transfer, becomes 2.5 here and leaves the curve at about 0.94. The appended ".0"
        // forms a float literal, so the number must print as a whole one above zero. The leading
        // line break is needed because a directive must start its own line.
        exposure = "\n#define EXPOSURE x = x * (10000.0 /" + QByteArray::number(metadata.m_maxCLL) + ".0)* (250.0 / 100.0)";
        break;
    case VideoFrameColorMetadata::TransferHLG: exposure = "\n#define EXPOSURE x = x * 1.25"; break;
    default: exposure = "\n#define EXPOSURE x = x"; break;
    }
    return exposure
        + "\nvec3 ToneMapping(vec3 x)\n"
          "{\n"
          "    EXPOSURE;\n"
          "    const float a = 2.51;\n"
          "    const float b = 0.03;\n"
          "    const float c = 2.43;\n"
          "    const float d = 0.59;\n"
          "    const float e = 0.14;\n"
          "    return clamp((x * (a * x + b)) / (x * (c * x + d) + e), 0.0, 1.0);\n"
          "}\n";
}

QByteArray OpenGLFragmentShaders::createIncludesFrom(const VideoFrameColorMetadata &metadata)
{
    QByteArray source = qualifiers();
    source += rangeExpansion(metadata.m_mpegRangeBits);
    source += colorMatrix(metadata.m_colorMatrixKind);
    switch (metadata.m_transferKind) {
    case VideoFrameColorMetadata::TransferPQ: source += PQ_ColorTransfer(); break;
    case VideoFrameColorMetadata::TransferHLG: source += HLG_ColorTransfer(); break;
    default: source += ColorTransfer_None(); break;
    }
    // The matrix kind also decides the primaries: BT.2020 coefficients are taken to mean BT.2020
    // colours.
    const bool bt2020 = metadata.m_colorMatrixKind == VideoFrameColorMetadata::MatrixBT2020;
    if (bt2020)
        source += Gamut_Conversion();
    else if (metadata.isHDR())
        // HDR in other primaries keeps them: no gamut to convert.
        source += "\nvec3 GamutConversion(vec3 rgb)\n{\n    return rgb;\n}\n";
    // HDR is tested first because its conversion already includes the gamut step. BT.2020 without
    // HDR gets the gamut step alone, and everything else passes through unchanged.
    if (metadata.isHDR()) {
        source += Aces_ToneMapping(metadata);
        source += Gamma_Correction();
        source += ColorConversion_HDR_SDR();
    } else if (bt2020) {
        source += ColorConversion_BT2020_BT709();
    } else {
        source += ColorConversion_None();
    }
    return source;
}

} // namespace media_player_impl
