#pragma once

#include "impl/ffmpeg/OpenGLNV12Textures.h"

namespace media_player_impl {

// p010le: nv12's layout with 10-bit samples in the high bits of 16-bit words.
class OpenGLP010LETextures : public OpenGLNV12Textures
{
    Q_OBJECT

public:
    explicit OpenGLP010LETextures(QObject *parent);

    QOpenGLTexture::TextureFormat textureFormat(int plane) const override;
    QOpenGLTexture::PixelType pixelType(int plane) const override;

protected:
    const char *sampleScale() const override;
};

} // namespace media_player_impl
