#pragma once

#include "EmoticonRenderer.h"

#include <QHash>
#include <QMutex>
#include <QReadWriteLock>
#include <QSvgRenderer>

#include <memory>

namespace emoticons_impl {

// An SVG renderer that paints on one thread at a time: the table shares it between the
// GUI thread and pooled tasks.
class SerialSvgRenderer : public QSvgRenderer
{
public:
    using QSvgRenderer::QSvgRenderer;

    // A transparent ARGB32-premultiplied image of the given height, as wide as the
    // document's aspect ratio asks; null when the document has no size.
    QImage renderToImage(int height);

private:
    QMutex m_paintMutex;
};

class EmoticonRendererImpl : public EmoticonRenderer
{
    Q_OBJECT

public:
    ~EmoticonRendererImpl() override;

    QImage render(const Emoticon *emoticon, int size) override;

    static EmoticonRendererImpl *instance();

    // Drawing without the cache; public for measuring.
    QImage renderEmoticon(const Emoticon *emoticon, int size);

private slots:
    void onEmoticonsSourceChanged();

private:
    EmoticonRendererImpl();

    std::shared_ptr<SerialSvgRenderer> getOrCreateRenderer(const Emoticon *emoticon);
    static std::shared_ptr<SerialSvgRenderer> createRendererFromFile(const QString &path);

    QHash<const Emoticon *, std::shared_ptr<SerialSvgRenderer>> m_renderers;
    QHash<QString, QImage> m_images;
    QReadWriteLock m_imagesLock;
    QReadWriteLock m_renderersLock;
};

} // namespace emoticons_impl
