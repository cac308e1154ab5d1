/*
 * Keeps the planes of a video frame in OpenGL textures and uploads new frames into them.
 * createInstance() picks the subclass for a pixel format, which supplies the texture formats and
 * the main function; allocation, checks and upload are shared here. create() has to succeed first:
 * until then bind(), release() and setData() only log a warning. The GL work needs a current
 * context.
 */
#include "impl/ffmpeg/OpenGLTextures.h"

#include "impl/ffmpeg/OpenGLFragmentShaders.h"
#include "impl/ffmpeg/OpenGLNV12Textures.h"
#include "impl/ffmpeg/OpenGLP010LETextures.h"
#include "impl/ffmpeg/OpenGLWidget.h"
#include "impl/ffmpeg/OpenGLYUV420P10LETextures.h"
#include "impl/ffmpeg/OpenGLYUV420Textures.h"

#include <QDebug>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
}

namespace media_player_impl {

OpenGLTextures *OpenGLTextures::createInstance(AVPixelFormat format, OpenGLWidget *widget)
{
    switch (format) {
    case AV_PIX_FMT_YUV420P:
    case AV_PIX_FMT_YUVJ420P: return new OpenGLYUV420Textures(format, widget);
    case AV_PIX_FMT_YUV420P10LE: return new OpenGLYUV420P10LETextures(widget);
    case AV_PIX_FMT_NV12: return new OpenGLNV12Textures(format, widget);
    case AV_PIX_FMT_P010LE: return new OpenGLP010LETextures(widget);
    default: return nullptr;
    }
}

// Makes one empty slot per sampler name, so the plane count is known at once while isNull() stays
// true until create() fills the slots.
OpenGLTextures::OpenGLTextures(AVPixelFormat format, const std::vector<const char *> &samplerNames, QObject *parent)
    : QObject(parent)
    , m_avPixelFormat(format)
    , m_samplerNames(samplerNames)
    , m_textures(samplerNames.size())
{
}

OpenGLTextures::~OpenGLTextures() = default;

bool OpenGLTextures::isNull() const
{
    for (const auto &texture : m_textures) {
        if (!texture || !texture->isStorageAllocated())
            return true;
    }
    return false;
}

QSize OpenGLTextures::planeSize(int plane) const
{
    // A 1920×1080 frame has chroma planes of 960×540.
    return plane == 0 ? m_frameSize : QSize(m_frameSize.width() / 2, m_frameSize.height() / 2);
}

bool OpenGLTextures::create(const QSize &size, const VideoFrameColorMetadata &metadata)
{
    // A complete set is kept as it is, without a look at the arguments, so another frame size
    // needs another object.
    if (!isNull())
        return true;
    m_frameSize = size;
    for (int plane = 0; plane < planeCount(); ++plane) {
        // After a failed attempt, the planes already made are kept and the next call goes on with
        // those still empty.
        if (m_textures[size_t(plane)])
            continue;
        auto texture = std::make_unique<QOpenGLTexture>(QOpenGLTexture::Target2D);
        texture->setAutoMipMapGenerationEnabled(false);
        texture->setMipLevels(1);
        if (!texture->create())
            return false;
        texture->setMinMagFilters(QOpenGLTexture::Linear, QOpenGLTexture::Linear);
        texture->setWrapMode(QOpenGLTexture::ClampToEdge);
        // Size and format must be set before allocateStorage(), because they can't be changed once
        // storage exists.
        texture->setSize(planeSize(plane).width(), planeSize(plane).height());
        texture->setFormat(textureFormat(plane));
        texture->allocateStorage(pixelFormat(plane), pixelType(plane));
        if (!texture->isStorageAllocated())
            return false;
        // Stored only once its storage exists; on the failing returns above, the local pointer
        // deletes the texture.
        m_textures[size_t(plane)] = std::move(texture);
    }
    // The helper functions go before the main function that calls them.
    m_fragmentShader = OpenGLFragmentShaders::createIncludesFrom(metadata) + mainFunction();
    return true;
}

void OpenGLTextures::warnNotCreated(const char *operation) const
{
    qWarning().noquote().nospace() << "Can't do " << className() << "::" << operation << "(). Do " << className()
                                   << "::create() first.";
}

void OpenGLTextures::bind(QOpenGLShaderProgram *program)
{
    if (isNull()) {
        warnNotCreated("bind");
        return;
    }
    for (int plane = 0; plane < planeCount(); ++plane) {
        // The plane number serves as texture unit and as sampler value, which ties each sampler to
        // its plane. The program must be bound for the uniform to be set.
        m_textures[size_t(plane)]->bind(uint(plane));
        program->setUniformValue(m_samplerNames[size_t(plane)], plane);
    }
}

void OpenGLTextures::release()
{
    if (isNull()) {
        warnNotCreated("release");
        return;
    }
    for (int plane = 0; plane < planeCount(); ++plane)
        m_textures[size_t(plane)]->release(uint(plane));
}

bool OpenGLTextures::setData(const AVFrame *frame)
{
    if (isNull()) {
        warnNotCreated("setData");
        return false;
    }
    // Textures are read in place from the frame's rows: the frame must match them.
    if (frame->format != m_avPixelFormat || QSize(frame->width, frame->height) != m_frameSize)
        return false;
    // All planes are checked before the first upload, so a frame refused here leaves the previous
    // picture whole. Negative line sizes, which FFmpeg uses for rows stored bottom-up, are refused
    // too.
    for (int plane = 0; plane < planeCount(); ++plane) {
        if (!frame->data[plane] || frame->linesize[plane] <= 0)
            return false;
    }
    for (int plane = 0; plane < planeCount(); ++plane) {
        if (!setData(frame, plane, m_textures[size_t(plane)].get()))
            return false;
    }
    return true;
}

bool OpenGLTextures::setData(const AVFrame *frame, int plane, QOpenGLTexture *texture)
{
    const AVPixFmtDescriptor *descriptor = av_pix_fmt_desc_get(AVPixelFormat(frame->format));
    if (!descriptor || plane >= descriptor->nb_components || descriptor->comp[plane].step <= 0)
        return false;
    // Converts the stride from bytes to texels. With an nv12 line size of 1984, luma has a step of
    // 1 and gives 1984, while interleaved chroma has a step of 2 and gives 992. Component and
    // plane numbers coincide in this use.
    const int rowLength = frame->linesize[plane] / descriptor->comp[plane].step;
    const QSize size = planeSize(plane);
    if (rowLength < size.width())
        return false;
    QOpenGLFunctions *functions = QOpenGLContext::currentContext()->functions();
    texture->bind();
    // Rows are taken as tightly packed at the given row length, padding included, so GL must not
    // round their starts up to its default of 4 bytes.
    functions->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    functions->glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    functions->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.width(), size.height(), GLenum(pixelFormat(plane)),
                               GLenum(pixelType(plane)), frame->data[plane]);
    // The row length is context state: left set, it would skew later uploads by other code.
    functions->glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    return true;
}

QByteArray OpenGLTextures::fragmentShader() const
{
    return m_fragmentShader;
}

int OpenGLTextures::textureGLIndex(int plane) const
{
    // The same unit that bind() uses for the plane: plane 1 gives GL_TEXTURE1.
    return GL_TEXTURE0 + plane;
}

} // namespace media_player_impl
