#pragma once

#include "impl/ffmpeg/VideoFrameColorMetadata.h"

#include <QByteArray>

namespace media_player_impl {

// The GLSL pieces of the YUV to RGB fragment shader, and their assembly for one colour
// description: range expansion, colour matrix, HDR transfer, gamut conversion, tone
// mapping and gamma, in that order.
class OpenGLFragmentShaders
{
public:
    static QByteArray qualifiers();

    // vec3 MPEGRangeExpansion(float y, float u, float v)
    static QByteArray MPEGRangeExpansion_None();
    static QByteArray MPEGRangeExpansion_8Bit();
    static QByteArray MPEGRangeExpansion_10Bit();
    static QByteArray MPEGRangeExpansion_12Bit();
    static QByteArray MPEGRangeExpansion_14Bit();
    static QByteArray MPEGRangeExpansion_16Bit();

    // vec3 ColorMatrix(vec3 yuv)
    static QByteArray ColorMatrix_None();
    static QByteArray BT601_ColorMatrix();
    static QByteArray BT709_ColorMatrix();
    static QByteArray BT2020_ColorMatrix();
    static QByteArray SMPTE240M_ColorMatrix();

    // float ColorTransfer(float x): to linear light, 1.0 = 10000 cd/m² for PQ.
    static QByteArray ColorTransfer_None();
    static QByteArray PQ_ColorTransfer();
    static QByteArray HLG_ColorTransfer();

    // vec3 GamutConversion(vec3 rgb): BT.2020 primaries to BT.709.
    static QByteArray Gamut_Conversion();
    // vec3 GammaCorrection(vec3 rgb)
    static QByteArray Gamma_Correction();

    // vec3 ColorConversion(vec3 rgb)
    static QByteArray ColorConversion_None();
    static QByteArray ColorConversion_BT2020_BT709();
    static QByteArray ColorConversion_HDR_SDR();

    // The EXPOSURE macro for the metadata, then vec3 ToneMapping(vec3 x).
    static QByteArray Aces_ToneMapping(const VideoFrameColorMetadata &metadata);

    // Every function a texture set's main function calls, for that description.
    static QByteArray createIncludesFrom(const VideoFrameColorMetadata &metadata);
};

} // namespace media_player_impl
