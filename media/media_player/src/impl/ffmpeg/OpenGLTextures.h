#pragma once

#include "impl/ffmpeg/VideoFrameColorMetadata.h"

#include <QByteArray>
#include <QObject>
#include <QOpenGLTexture>
#include <QSize>

#include <memory>
#include <vector>

extern "C" {
#include <libavutil/pixfmt.h>
}

struct AVFrame;
class QOpenGLShaderProgram;

namespace media_player_impl {

class OpenGLWidget;

// One texture per plane of a pixel format, and the fragment shader that turns their
// samples into RGB. Planes are uploaded in place from the frame's own rows.
class OpenGLTextures : public QObject
{
    Q_OBJECT

public:
    // The set for a pixel format, a child of the widget; null for a format not drawn.
    static OpenGLTextures *createInstance(AVPixelFormat format, OpenGLWidget *widget);

    ~OpenGLTextures() override;

    virtual bool isNull() const;
    virtual bool create(const QSize &size, const VideoFrameColorMetadata &metadata);
    virtual void bind(QOpenGLShaderProgram *program);
    virtual void release();
    // False, without an upload, for a frame that does not fit the textures.
    virtual bool setData(const AVFrame *frame);
    virtual QByteArray fragmentShader() const;

    virtual int textureGLIndex(int plane) const;
    virtual QOpenGLTexture::TextureFormat textureFormat(int plane) const = 0;
    virtual QOpenGLTexture::PixelFormat pixelFormat(int plane) const = 0;
    virtual QOpenGLTexture::PixelType pixelType(int plane) const = 0;

    AVPixelFormat avPixelFormat() const { return m_avPixelFormat; }
    QSize frameSize() const { return m_frameSize; }
    int planeCount() const { return int(m_samplerNames.size()); }

protected:
    // `samplerNames` in plane order; chroma planes (all but the first) have half the size.
    OpenGLTextures(AVPixelFormat format, const std::vector<const char *> &samplerNames, QObject *parent);

    // The main function appended to the shared preamble.
    virtual QByteArray mainFunction() const = 0;
    // The class name for warnings.
    virtual const char *className() const = 0;

    bool setData(const AVFrame *frame, int plane, QOpenGLTexture *texture);
    QSize planeSize(int plane) const;

    QByteArray m_fragmentShader;

private:
    void warnNotCreated(const char *operation) const;

    AVPixelFormat m_avPixelFormat;
    std::vector<const char *> m_samplerNames;
    std::vector<std::unique_ptr<QOpenGLTexture>> m_textures;
    QSize m_frameSize;
};

} // namespace media_player_impl
