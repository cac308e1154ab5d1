#pragma once

#include "impl/ffmpeg/OpenGLTextures.h"

namespace media_player_impl {

// yuv420p and yuvj420p: three 8-bit planes, chroma at half size.
class OpenGLYUV420Textures : public OpenGLTextures
{
    Q_OBJECT

public:
    OpenGLYUV420Textures(AVPixelFormat format, QObject *parent);

    QOpenGLTexture::TextureFormat textureFormat(int plane) const override;
    QOpenGLTexture::PixelFormat pixelFormat(int plane) const override;
    QOpenGLTexture::PixelType pixelType(int plane) const override;

protected:
    QByteArray mainFunction() const override;
    const char *className() const override;
    // The factor that brings a texel to 0..1 of the sample's own range.
    virtual const char *sampleScale() const;
};

} // namespace media_player_impl
