#include "impl/ffmpeg/OpenGLYUV420P10LETextures.h"

namespace media_player_impl {

OpenGLYUV420P10LETextures::OpenGLYUV420P10LETextures(QObject *parent)
    : OpenGLYUV420Textures(AV_PIX_FMT_YUV420P10LE, parent)
{
}

QOpenGLTexture::TextureFormat OpenGLYUV420P10LETextures::textureFormat(int) const
{
    return QOpenGLTexture::R16_UNorm;
}

QOpenGLTexture::PixelType OpenGLYUV420P10LETextures::pixelType(int) const
{
    return QOpenGLTexture::UInt16;
}

const char *OpenGLYUV420P10LETextures::sampleScale() const
{
    // 10-bit values in 16-bit texels, which the sampler normalises by 65535.
    return "65535.0/1023.0";
}

} // namespace media_player_impl
