/*
 * Describes three-plane 4:2:0 YUV to the base class: one red-channel texture per plane, and the
 * shader main that samples the planes and turns them into RGB. A subclass for another sample depth
 * overrides the texture format, the pixel type and sampleScale(), and inherits the rest.
 */
#include "impl/ffmpeg/OpenGLYUV420Textures.h"

namespace media_player_impl {

OpenGLYUV420Textures::OpenGLYUV420Textures(AVPixelFormat format, QObject *parent)
    : OpenGLTextures(format, {"YTexture", "UTexture", "VTexture"}, parent)
{
}

QOpenGLTexture::TextureFormat OpenGLYUV420Textures::textureFormat(int) const
{
    return QOpenGLTexture::R8_UNorm;
}

QOpenGLTexture::PixelFormat OpenGLYUV420Textures::pixelFormat(int) const
{
    return QOpenGLTexture::Red;
}

QOpenGLTexture::PixelType OpenGLYUV420Textures::pixelType(int) const
{
    return QOpenGLTexture::UInt8;
}

const char *OpenGLYUV420Textures::className() const
{
    return "OpenGLYUV420Textures";
}

const char *OpenGLYUV420Textures::sampleScale() const
{
    return "1.0";
}

QByteArray OpenGLYUV420Textures::mainFunction() const
{
    // The 10-bit subclass gives 65535.0/1023.0: a full-scale 1023 is sampled as 1023/65535, and
    // the product is 1.0. MPEGRangeExpansion, ColorMatrix and ColorConversion are only called in
    // this text, so their definitions have to precede it in the shader.
    const QByteArray scale = sampleScale();
    return "\nuniform sampler2D YTexture;\n"
           "uniform sampler2D UTexture;\n"
           "uniform sampler2D VTexture;\n"
           "varying vec2 tPos;\n"
           "void main()\n"
           "{\n"
           "    float y = texture2D(YTexture, tPos).r * ("
        + scale
        + ");\n"
          "    float u = texture2D(UTexture, tPos).r * ("
        + scale
        + ");\n"
          "    float v = texture2D(VTexture, tPos).r * ("
        + scale
        + ");\n"
          "    vec3 yuv = MPEGRangeExpansion(y, u, v);\n"
          "    vec3 rgb = ColorMatrix(yuv);\n"
          "    rgb = ColorConversion(rgb);\n"
          "    gl_FragColor = vec4(rgb, 1.0);\n"
          "}\n";
}

} // namespace media_player_impl
