/*
 * Parses SVG bytes once to check them, keeps only the bytes, and turns them into images or a QIcon
 * on request. The image path looks first in a process-wide, mutex-guarded store keyed by bytes,
 * pixel size and aspect mode, and parses and renders only on a miss. The icon path bypasses that
 * store and hands the bytes to an engine that does its own rendering and tinting.
 */
#include "svg_icon/SvgIcon.h"

#include "dpi/DpiInfo.h"
#include "misc/FileUtil.h"
#include "svg_icon/impl/SvgIconEngine.h"

#include <QDebug>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QSvgRenderer>

namespace {

struct RenderedIconKey
{
    QByteArray data;
    QSize pixelSize;
    Qt::AspectRatioMode mode;

    bool operator==(const RenderedIconKey &other) const
    {
        return pixelSize == other.pixelSize && mode == other.mode && data == other.data;
    }
};

size_t qHash(const RenderedIconKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.data, key.pixelSize.width(), key.pixelSize.height(), int(key.mode));
}

// The icons last rendered: the toolkit draws the same few glyphs at the same sizes again
// and again (every button measures itself by its image), and parsing and rendering the SVG
// each time cost the options window a good part of its opening. Bounded in bytes; an image
// handed out is a shared copy, changed by its user only after detaching.
class RenderedIcons
{
public:
    QImage find(const RenderedIconKey &key)
    {
        const QMutexLocker locker(&m_mutex);
        return m_images.value(key);
    }

    // Evicts in order of insertion, not of last use, until the new image fits. m_bytes has to stay
    // the sum over m_images, so each addition and removal adjusts both.
    void insert(const RenderedIconKey &key, const QImage &image)
    {
        const qsizetype bytes = image.sizeInBytes();
        if (bytes > MaxImageBytes)
            return;
        const QMutexLocker locker(&m_mutex);
        // Two threads can miss on the same key and both render it; a second entry would list the
        // key twice in m_order and count its bytes twice.
        if (m_images.contains(key))
            return;
        while (!m_order.isEmpty() && m_bytes + bytes > MaxBytes) {
            m_bytes -= m_images.take(m_order.takeFirst()).sizeInBytes();
        }
        m_images.insert(key, image);
        m_order.append(key);
        m_bytes += bytes;
    }

private:
    // At four bytes a pixel a 256 x 256 image takes 262144 bytes and is just kept, while one of
    // 257 x 257 is rendered anew on each request.
    static constexpr qsizetype MaxImageBytes = 256 * 1024;
    static constexpr qsizetype MaxBytes = 8 * 1024 * 1024;

    QMutex m_mutex;
    QHash<RenderedIconKey, QImage> m_images;
    QList<RenderedIconKey> m_order;
    qsizetype m_bytes = 0;
};

RenderedIcons &renderedIcons()
{
    static RenderedIcons icons;
    return icons;
}

} // namespace

SvgIcon SvgIcon::fromData(const QByteArray &data)
{
    QSvgRenderer renderer(data);
    if (!renderer.isValid()) {
        qCritical() << "Invaid svg data";
        return SvgIcon();
    }
    SvgIcon icon;
    icon.m_data = data;
    return icon;
}

SvgIcon SvgIcon::fromFile(const QString &path)
{
    QByteArray data;
    if (!FileUtil::readAll(path, &data)) {
        qCritical().noquote() << "Cannot read svg file:" << path;
        return SvgIcon();
    }
    return fromData(data);
}

bool SvgIcon::load(const QString &path)
{
    const SvgIcon icon = fromFile(path);
    if (icon.isNull())
        return false;
    m_data = icon.m_data;
    return true;
}

QImage SvgIcon::toImage(const QSize &pixelSize, Qt::AspectRatioMode mode) const
{
    const RenderedIconKey key{m_data, pixelSize, mode};
    QImage image = renderedIcons().find(key);
    if (!image.isNull())
        return image;
    image = QImage(pixelSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    QPainter painter(&image);
    QSvgRenderer renderer(m_data);
    const bool isValid = renderer.isValid();
    if (isValid) {
        renderer.setAspectRatioMode(mode);
        renderer.render(&painter);
    } else {
        qCritical() << "Cannot render svg. Blank QImage will be returned.";
    }
    painter.end();
    // A blank image from a failed parse is returned but not stored.
    if (isValid)
        renderedIcons().insert(key, image);
    return image;
}

QImage SvgIcon::toImage(const QSizeF &dipSize, const DpiInfo &dpiInfo, Qt::AspectRatioMode mode) const
{
    const QSizeF logical = dpiInfo.dipToLogical(dipSize);
    const double ratio = dpiInfo.m_devicePixelRatio;
    // A logical width of 24 at ratio 1.5 asks for 36 pixels.
    QImage image = toImage(QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio)), mode);
    // The ratio is not part of the key; setting it detaches this image, so the stored one keeps
    // its own ratio.
    image.setDevicePixelRatio(ratio);
    return image;
}

QIcon SvgIcon::toIcon(MPalette *palette) const
{
    if (isNull())
        return QIcon();
    // QIcon takes ownership of the engine.
    return QIcon(new SvgIconEngine(m_data, palette));
}
