#pragma once

#include "impl/ffmpeg/OpenGLYUV420Textures.h"

namespace media_player_impl {

// yuv420p10le: the three planes of yuv420p with 10-bit samples in 16-bit words.
class OpenGLYUV420P10LETextures : public OpenGLYUV420Textures
{
    Q_OBJECT

public:
    explicit OpenGLYUV420P10LETextures(QObject *parent);

    QOpenGLTexture::TextureFormat textureFormat(int plane) const override;
    QOpenGLTexture::PixelType pixelType(int plane) const override;

protected:
    const char *sampleScale() const override;
};

} // namespace media_player_impl
