#pragma once

#include "impl/ffmpeg/OpenGLTextures.h"

namespace media_player_impl {

// nv12: an 8-bit luma plane and a half-size plane of interleaved U and V.
class OpenGLNV12Textures : public OpenGLTextures
{
    Q_OBJECT

public:
    OpenGLNV12Textures(AVPixelFormat format, QObject *parent);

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
