/*
 * Draws the current video frame as a textured quad. The vertex and index buffers are made in
 * initializeGL, while the textures and the shader program wait for a frame, because its format,
 * size and colour tags decide them. paintGL then hands the surface's frame to the textures and
 * draws. The buffers double as the on/off state: a failure goes through fail to cleanup, which
 * destroys them, and paintGL returns early until initializeGL builds them again. GL objects have
 * to be freed with this widget's context current, which cleanup sees to.
 */
#include "impl/ffmpeg/OpenGLWidget.h"

#include "impl/Msg.h"
#include "impl/ffmpeg/OpenGLTextures.h"
#include "impl/ffmpeg/VideoFrameColorMetadata.h"
#include "impl/ffmpeg/VideoSurface.h"

#include <QDebug>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QPainter>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
}

namespace media_player_impl {

namespace {

// x, y, z, s, t per vertex; texture row 0 (the frame's top) at the top edge.
constexpr GLfloat Vertices[] = {
    1, 1, 0, 1, 0, //
    -1, 1, 0, 0, 0, //
    -1, -1, 0, 0, 1, //
    1, -1, 0, 1, 1, //
};
// The corners run top right, top left, bottom left, bottom right, so 0, 3, 2 is the lower right
// triangle and 0, 2, 1 the upper left one, sharing the diagonal from 0 to 2.
constexpr GLuint Indices[] = {0, 3, 2, 0, 2, 1};
// Five floats of 4 bytes make 20 bytes per vertex, with s and t starting at byte 12.
constexpr int VertexStride = 5 * sizeof(GLfloat);

constexpr const char *VertexShader = "attribute vec3 i_aPos;\n"
                                     "attribute vec2 i_tPos;\n"
                                     "varying vec2 tPos;\n"
                                     "uniform mat4 u_matrix;\n"
                                     "void main()\n"
                                     "{\n"
                                     "    tPos = i_tPos;\n"
                                     "    gl_Position = u_matrix * vec4(i_aPos, 1.0);\n"
                                     "}\n";

// The features drawing needs, in the order they are checked.
constexpr QOpenGLFunctions::OpenGLFeature RequiredFeatures[] = {
    QOpenGLFunctions::Buffers,
    QOpenGLFunctions::Framebuffers,
    QOpenGLFunctions::Shaders,
};

} // namespace

OpenGLWidget::OpenGLWidget(VideoSurface *surface)
    : QOpenGLWidget(surface)
    , m_surface(surface)
{
}

OpenGLWidget::~OpenGLWidget()
{
    makeCurrent();
    cleanup();
    doneCurrent();
}

void OpenGLWidget::fail(const char *message)
{
    qWarning().noquote() << message;
    cleanup();
}

void OpenGLWidget::initializeGL()
{
    // Has to precede every other use of m_functions; Qt has already made the context current when
    // it calls initializeGL.
    m_functions.initializeOpenGLFunctions();
    const QOpenGLFunctions::OpenGLFeatures features = m_functions.openGLFeatures();
    qInfo().noquote() << "Available OpenGL features: " + QString::number(int(features), 16);
    QOpenGLContext *current = context();
    qDebug() << "OpenGL Surface: " << current->format();
    qDebug() << "OpenGL Extensions:" << current->extensions();
    qDebug() << "OpenGL VENDOR:" << reinterpret_cast<const char *>(m_functions.glGetString(GL_VENDOR));
    qDebug() << "OpenGL RENDERER:" << reinterpret_cast<const char *>(m_functions.glGetString(GL_RENDERER));
    qDebug() << "OpenGL VERSION:" << reinterpret_cast<const char *>(m_functions.glGetString(GL_VERSION));
    for (const QOpenGLFunctions::OpenGLFeature feature : RequiredFeatures) {
        if (!features.testFlag(feature)) {
            qWarning().noquote() << "Missing OpenGL feature: " + QString::number(int(feature));
            // No buffers exist yet, so hasBuffers() stays false and paintGL draws nothing.
            return;
        }
    }

    m_functions.glClearColor(0, 0, 0, 1);

    if (!m_vertexBuffer.create())
        return fail("Failed to create QOpenGLBuffer::VertexBuffer");
    m_vertexBuffer.setUsagePattern(QOpenGLBuffer::DynamicDraw);
    if (!m_vertexBuffer.bind())
        return fail("Failed to call QOpenGLBuffer::VertexBuffer::bind");
    m_vertexBuffer.allocate(Vertices, int(sizeof(Vertices)));
    m_vertexBuffer.release();

    if (!m_indexBuffer.create())
        return fail("Failed to create QOpenGLBuffer::IndexBuffer");
    m_indexBuffer.setUsagePattern(QOpenGLBuffer::StaticDraw);
    if (!m_indexBuffer.bind())
        return fail("Failed to call QOpenGLBuffer::IndexBuffer::bind");
    m_indexBuffer.allocate(Indices, int(sizeof(Indices)));
    m_indexBuffer.release();

    // Direct, so that cleanup runs inside the signal, while the dying context can still be used to
    // free its objects.
    m_contextConnection = connect(current, &QOpenGLContext::aboutToBeDestroyed, this, &OpenGLWidget::cleanup,
                                  Qt::DirectConnection);
}

// On false, either a message was painted (unsupported format: the buffers stay, so the next paint
// tries again) or fail has torn everything down. The textures come before the program because
// their fragmentShader() is empty until create() has run.
bool OpenGLWidget::createTexturesAndProgram(const AVFrame *frame)
{
    const VideoFrameColorMetadata metadata(frame);
    m_textures = OpenGLTextures::createInstance(AVPixelFormat(frame->format), this);
    if (!m_textures) {
        const char *name = av_get_pix_fmt_name(AVPixelFormat(frame->format));
        paintErrorMessage(Msg::noPixelFormatSupport().arg(QString::fromLatin1(name ? name : "unknown")));
        return false;
    }
    if (!m_textures->create(QSize(frame->width, frame->height), metadata)) {
        fail("Failed to call OpenGLTextures::create");
        return false;
    }
    m_program = new QOpenGLShaderProgram(this);
    if (!m_program->addShaderFromSourceCode(QOpenGLShader::Vertex, VertexShader)) {
        fail("Failed to call QOpenGLShaderProgram::addShaderFromSourceCode, QOpenGLShader::Vertex");
        return false;
    }
    if (!m_program->addShaderFromSourceCode(QOpenGLShader::Fragment, m_textures->fragmentShader())) {
        fail("Failed to call QOpenGLShaderProgram::addShaderFromSourceCode, QOpenGLShader::Fragment");
        return false;
    }
    if (!m_program->link()) {
        fail("Failed to call QOpenGLShaderProgram::link");
        return false;
    }
    if (!m_vertexBuffer.bind()) {
        fail("Failed to call QOpenGLBuffer::VertexBuffer::bind");
        return false;
    }
    // Attribute pointers refer to the buffer bound at this moment, so the vertex buffer must be
    // bound here, and the program linked for the names to resolve.
    m_program->setAttributeBuffer("i_aPos", GL_FLOAT, 0, 3, VertexStride);
    m_program->setAttributeBuffer("i_tPos", GL_FLOAT, 3 * sizeof(GLfloat), 2, VertexStride);
    m_program->enableAttributeArray("i_aPos");
    m_program->enableAttributeArray("i_tPos");
    m_vertexBuffer.release();
    return true;
}

void OpenGLWidget::paintGL()
{
    if (!hasBuffers())
        return;
    m_functions.glClear(GL_COLOR_BUFFER_BIT);
    const SharedAVFrame &frame = m_surface->currentFrame();
    if (!frame)
        return;
    // A frame of another size or format gets textures of its own.
    if (m_textures
        && (m_textures->avPixelFormat() != frame->format
            || m_textures->frameSize() != QSize(frame->width, frame->height)))
        deleteTexturesAndProgram();
    if (!m_textures && !createTexturesAndProgram(frame.get())) {
        deleteTexturesAndProgram();
        return;
    }

    // setUniformValue acts on the bound program, so the bind comes first.
    if (!m_program->bind())
        return fail("Failed to call QOpenGLShaderProgram::bind");
    m_program->setUniformValue("u_matrix", videoMatrix());
    m_textures->setData(frame.get());
    m_textures->bind(m_program);

    if (!m_vertexBuffer.bind())
        return fail("Failed to call QOpenGLBuffer::VertexBuffer::bind");
    if (!m_indexBuffer.bind())
        return fail("Failed to call QOpenGLBuffer::IndexBuffer::bind");
    // Six indices make the two triangles; the null pointer means offset 0 in the bound index
    // buffer.
    m_functions.glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    m_program->release();
    m_textures->release();
    m_vertexBuffer.release();
    m_indexBuffer.release();
}

// Stays the identity when the metadata asks for no rotation; otherwise turns the quad about the z
// axis by an angle in degrees.
QMatrix4x4 OpenGLWidget::videoMatrix() const
{
    QMatrix4x4 matrix;
    const av_media_kit::Transform &transform = m_surface->metadata().m_transform;
    if (!transform.isNull() && transform.m_rotateAngle != av_media_kit::Transform::Rotate0)
        matrix.rotate(float(transform.m_rotateAngle), 0, 0, 1);
    return matrix;
}

void OpenGLWidget::paintErrorMessage(const QString &message)
{
    QPainter painter(this);
    QFont font = painter.font();
    font.setPointSize(18);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, message);
}

void OpenGLWidget::deleteTexturesAndProgram()
{
    QOpenGLShaderProgram *program = m_program;
    OpenGLTextures *textures = m_textures;
    // Cleared before the deletes, so that textures() and program() don't return dangling pointers
    // while the destructors run. Deleting null does nothing, so repeated calls are fine.
    m_program = nullptr;
    m_textures = nullptr;
    delete program;
    delete textures;
}

void OpenGLWidget::cleanup()
{
    QOpenGLContext *own = context();
    // Switches only when another context is current, and undoes just its own switch: when called
    // from paintGL the context must stay current for Qt.
    const bool makeOwnCurrent = own && QOpenGLContext::currentContext() != own;
    if (makeOwnCurrent)
        makeCurrent();
    deleteTexturesAndProgram();
    if (m_vertexBuffer.isCreated())
        m_vertexBuffer.destroy();
    if (m_indexBuffer.isCreated())
        m_indexBuffer.destroy();
    // A later initializeGL connects to its own context, so the old connection is dropped here.
    if (m_contextConnection)
        disconnect(m_contextConnection);
    if (makeOwnCurrent)
        doneCurrent();
}

} // namespace media_player_impl
