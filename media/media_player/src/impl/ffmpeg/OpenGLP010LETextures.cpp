/*
 * Widens the nv12 textures to 16 bits per channel and rescales their texels.
 */
#include "impl/ffmpeg/OpenGLP010LETextures.h"

namespace media_player_impl {

OpenGLP010LETextures::OpenGLP010LETextures(QObject *parent)
    : OpenGLNV12Textures(AV_PIX_FMT_P010LE, parent)
{
}

QOpenGLTexture::TextureFormat OpenGLP010LETextures::textureFormat(int plane) const
{
    return plane == 0 ? QOpenGLTexture::R16_UNorm : QOpenGLTexture::RG16_UNorm;
}

QOpenGLTexture::PixelType OpenGLP010LETextures::pixelType(int) const
{
    return QOpenGLTexture::UInt16;
}

// The largest sample, 1023, is stored as 1023·64 = 65472 and reads as 65472/65535; the factor
// brings it to 1.0.
const char *OpenGLP010LETextures::sampleScale() const
{
    // 10-bit values in the high bits of 16-bit words.
    return "65535.0/65472.0";
}

} // namespace media_player_impl
