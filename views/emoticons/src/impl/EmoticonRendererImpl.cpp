/*
 * Turns emoticons into images of a requested pixel height, from SVG resources or from the emoji
 * font as EmoticonConfig selects. render() looks in the image cache first and calls
 * renderEmoticon() on a miss, which for SVG takes a shared, already parsed renderer from a second
 * table. Each table has its own read-write lock, and each SVG renderer has a mutex for painting.
 */
#include "impl/EmoticonRendererImpl.h"

#include "Emoticon.h"
#include "EmoticonConfig.h"
#include "typography/Typography.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>

namespace emoticons_impl {

QImage SerialSvgRenderer::renderToImage(int height)
{
    const QSize defaultSize = this->defaultSize();
    // A document without a size has no aspect ratio to draw by.
    if (height <= 0 || defaultSize.width() <= 0 || defaultSize.height() <= 0)
        return QImage();
    // Computed in 64 bits because the product can exceed int. A 100 by 50 document at height 32
    // gives width 64; a very narrow one can round down to 0 and yields a null image.
    const qint64 width = qint64(height) * defaultSize.width() / defaultSize.height();
    if (width <= 0)
        return QImage();
    QImage image(int(width), height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    // A new QImage has uninitialised pixels, so it is cleared to transparent before painting.
    image.fill(0);
    // Taken after the allocation, so threads wait for each other only while painting.
    QMutexLocker locker(&m_paintMutex);
    QPainter painter(&image);
    QSvgRenderer::render(&painter);
    painter.end();
    return image;
}

EmoticonRendererImpl::EmoticonRendererImpl()
{
    connect(EmoticonConfig::instance(), &EmoticonConfig::emoticonsSourceChanged, this,
            &EmoticonRendererImpl::onEmoticonsSourceChanged);
}

EmoticonRendererImpl::~EmoticonRendererImpl()
{
    {
        QWriteLocker locker(&m_renderersLock);
        m_renderers.clear();
    }
    QWriteLocker locker(&m_imagesLock);
    m_images.clear();
}

EmoticonRendererImpl *EmoticonRendererImpl::instance()
{
    static EmoticonRendererImpl renderer;
    return &renderer;
}

QImage EmoticonRendererImpl::render(const Emoticon *emoticon, int size)
{
    // The key holds name and size but not the source, which is why onEmoticonsSourceChanged() has
    // to empty the cache.
    const QString key = emoticon->name() + QLatin1Char('#') + QString::number(size);
    {
        QReadLocker locker(&m_imagesLock);
        const auto it = m_images.constFind(key);
        if (it != m_images.constEnd())
            return it.value();
    }
    // Drawn without holding the lock, so cached images stay available meanwhile. Two threads may
    // draw the same key; the later insert replaces the earlier one.
    const QImage image = renderEmoticon(emoticon, size);
    // A null result is not cached, so the next request tries again.
    if (image.isNull())
        return image;
    QWriteLocker locker(&m_imagesLock);
    m_images.insert(key, image);
    return image;
}

QImage EmoticonRendererImpl::renderEmoticon(const Emoticon *emoticon, int size)
{
    if (EmoticonConfig::instance()->emoticonsSource() == EmoticonConfig::EmojiFont)
        return Typography::emojiFromEmojiFont(emoticon->unicodeText(), size);
    const std::shared_ptr<SerialSvgRenderer> renderer = getOrCreateRenderer(emoticon);
    if (!renderer)
        return QImage();
    return renderer->renderToImage(size);
}

std::shared_ptr<SerialSvgRenderer> EmoticonRendererImpl::getOrCreateRenderer(const Emoticon *emoticon)
{
    {
        QReadLocker locker(&m_renderersLock);
        const auto it = m_renderers.constFind(emoticon);
        if (it != m_renderers.constEnd())
            return it.value();
    }
    QWriteLocker locker(&m_renderersLock);
    // Looked up again because another thread may have inserted the renderer between the two locks.
    const auto it = m_renderers.constFind(emoticon);
    if (it != m_renderers.constEnd())
        return it.value();
    // A file that failed is not remembered: the next call tries it again.
    std::shared_ptr<SerialSvgRenderer> renderer =
        createRendererFromFile(QStringLiteral(":/svg_emoticons_impl/%1").arg(emoticon->fileName()));
    if (renderer)
        m_renderers.insert(emoticon, renderer);
    return renderer;
}

std::shared_ptr<SerialSvgRenderer> EmoticonRendererImpl::createRendererFromFile(const QString &path)
{
    if (QFile::exists(path)) {
        // Created on the calling thread, which is what permits moveToThread() below: a QObject can
        // be pushed only from the thread it lives in.
        auto renderer = std::make_shared<SerialSvgRenderer>(path);
        if (renderer->isValid()) {
            // Pooled threads come and go; the shared renderer belongs to the main thread.
            if (QCoreApplication *app = QCoreApplication::instance())
                renderer->moveToThread(app->thread());
            return renderer;
        }
    }
    qCritical() << "Failed to create valid SVG renderer from file:" << path;
    return nullptr;
}

void EmoticonRendererImpl::onEmoticonsSourceChanged()
{
    QWriteLocker locker(&m_imagesLock);
    // The SVG renderers stay, as they do not depend on the chosen source.
    m_images.clear();
}

} // namespace emoticons_impl
