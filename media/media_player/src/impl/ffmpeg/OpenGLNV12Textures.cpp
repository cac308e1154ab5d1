/*
 * Describes nv12 planes to the texture base class and supplies the matching main function. Luma
 * goes to a one-channel texture and chroma to a two-channel one, so a single fetch returns U in r
 * and V in g. The factor comes from the virtual sampleScale(), which lets a subclass with wider
 * samples reuse the shader.
 */
#include "impl/ffmpeg/OpenGLNV12Textures.h"

namespace media_player_impl {

// The names must match the uniforms in mainFunction(), and their order sets the plane numbers.
OpenGLNV12Textures::OpenGLNV12Textures(AVPixelFormat format, QObject *parent)
    : OpenGLTextures(format, {"YTexture", "UVTexture"}, parent)
{
}

QOpenGLTexture::TextureFormat OpenGLNV12Textures::textureFormat(int plane) const
{
    return plane == 0 ? QOpenGLTexture::R8_UNorm : QOpenGLTexture::RG8_UNorm;
}

QOpenGLTexture::PixelFormat OpenGLNV12Textures::pixelFormat(int plane) const
{
    return plane == 0 ? QOpenGLTexture::Red : QOpenGLTexture::RG;
}

QOpenGLTexture::PixelType OpenGLNV12Textures::pixelType(int) const
{
    return QOpenGLTexture::UInt8;
}

const char *OpenGLNV12Textures::className() const
{
    return "OpenGLNV12Textures";
}

const char *OpenGLNV12Textures::sampleScale() const
{
    return "1.0";
}

QByteArray OpenGLNV12Textures::mainFunction() const
{
    const QByteArray scale = sampleScale();
    return "\nuniform sampler2D YTexture;\n"
           "uniform sampler2D UVTexture;\n"
           "varying vec2 tPos;\n"
           "void main()\n"
           "{\n"
           "    float y = texture2D(YTexture, tPos).r * ("
        + scale
        + ");\n"
          "    vec2 uv = texture2D(UVTexture, tPos).rg * ("
        + scale
        + ");\n"
          "    vec3 yuv = MPEGRangeExpansion(y, uv.x, uv.y);\n"
          "    vec3 rgb = ColorMatrix(yuv);\n"
          "    rgb = ColorConversion(rgb);\n"
          "    gl_FragColor = vec4(rgb, 1.0);\n"
          "}\n";
}

} // namespace media_player_impl
