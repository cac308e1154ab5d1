#pragma once

#include <QMatrix4x4>
#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>

struct AVFrame;
class QOpenGLShaderProgram;

namespace media_player_impl {

class OpenGLTextures;
class VideoSurface;

// Draws the surface's current frame as a textured quad. The textures and the shader
// follow the first frame (and are rebuilt when a frame of another size or format
// comes); YUV to RGB, range expansion and HDR mapping run in the shader. Any setup or
// draw failure is logged and leaves the widget drawing nothing.
class OpenGLWidget : public QOpenGLWidget
{
    Q_OBJECT

public:
    explicit OpenGLWidget(VideoSurface *surface);
    ~OpenGLWidget() override;

    QMatrix4x4 videoMatrix() const;
    OpenGLTextures *textures() const { return m_textures; }
    QOpenGLShaderProgram *program() const { return m_program; }
    bool hasBuffers() const { return m_vertexBuffer.isCreated() && m_indexBuffer.isCreated(); }
    // Paints a text over the picture, in white.
    void paintErrorMessage(const QString &message);

public slots:
    // Back to the state without buffers and textures.
    void cleanup();

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    bool createTexturesAndProgram(const AVFrame *frame);
    void deleteTexturesAndProgram();
    void fail(const char *message);

    VideoSurface *m_surface;
    QOpenGLFunctions m_functions;
    QOpenGLBuffer m_vertexBuffer{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer m_indexBuffer{QOpenGLBuffer::IndexBuffer};
    QOpenGLShaderProgram *m_program = nullptr;
    OpenGLTextures *m_textures = nullptr;
    QMetaObject::Connection m_contextConnection;
};

} // namespace media_player_impl
