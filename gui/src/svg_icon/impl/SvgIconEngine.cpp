/*
 * Draws an SVG for QIcon: painting and both pixmap requests end in render(), which rasterises at
 * the exact pixel size, decides once whether the artwork is grey only, and if so recolours it from
 * the palette. The parsed renderer, palette guard, key and that decision live in one shared block,
 * so a change made through one copy is seen by its clones. An invalid document is kept as a null
 * engine whose renderings are null pixmaps.
 */
#include "svg_icon/impl/SvgIconEngine.h"

#include "color/HslFilter.h"
#include "palette/MPalette.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QPainter>
#include <QPixmap>

SvgIconEngine::SvgIconEngine(const QByteArray &data, MPalette *palette)
    : m_data(QSharedPointer<IconData>::create())
{
    m_data->renderer = std::make_unique<QSvgRenderer>(data);
    m_data->palette = palette;
    if (m_data->renderer->isValid()) {
        m_data->renderer->setAspectRatioMode(Qt::KeepAspectRatio);
        // The raw digest bytes become characters one for one, not hex text, so the key is an
        // identifier and not something to print.
        m_data->key = QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5));
    } else {
        m_data->key = QStringLiteral("NULL");
    }
}

SvgIconEngine::SvgIconEngine(const SvgIconEngine &other)
    : QIconEngine(other)
    , m_data(other.m_data)
{
}

SvgIconEngine &SvgIconEngine::operator=(const SvgIconEngine &other)
{
    m_data = other.m_data;
    return *this;
}

SvgIconEngine::~SvgIconEngine() = default;

void SvgIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    // The rectangle is in logical units: 16 x 16 on a device of ratio 2 is rendered as 32 x 32
    // pixels and drawn back into the 16 x 16 rectangle. The empty source rectangle below stands
    // for the whole pixmap.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    Q_UNUSED(state)
    const QPixmap pixmap = render(QSize(qRound(rect.width() * ratio), qRound(rect.height() * ratio)), mode, ratio);
    painter->drawPixmap(QRectF(rect), pixmap, QRectF());
}

QSize SvgIconEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    if (!m_data->renderer->isValid())
        return size;
    // Fits the document's own proportions into the request: a 24 x 12 document asked for 48 x 48
    // gives 48 x 24.
    return m_data->renderer->defaultSize().scaled(size, Qt::KeepAspectRatio);
}

QPixmap SvgIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State)
{
    return render(size, mode, 1.0);
}

void SvgIconEngine::addPixmap(const QPixmap &, QIcon::Mode, QIcon::State)
{
    // The document is fixed at construction, so adding bitmaps or files and streaming the engine
    // only log an error and change nothing.
    qCritical() << "SvgIconEngine::addPixmap is not supported";
}

void SvgIconEngine::addFile(const QString &, const QSize &, QIcon::Mode, QIcon::State)
{
    qCritical() << "SvgIconEngine::addFile is not supported";
}

QString SvgIconEngine::key() const
{
    return m_data->key;
}

QIconEngine *SvgIconEngine::clone() const
{
    return new SvgIconEngine(*this);
}

bool SvgIconEngine::read(QDataStream &)
{
    qCritical() << "SvgIconEngine::read is not supported";
    return false;
}

bool SvgIconEngine::write(QDataStream &) const
{
    qCritical() << "SvgIconEngine::write is not supported";
    return false;
}

QList<QSize> SvgIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    return {};
}

QString SvgIconEngine::iconName()
{
    return QString();
}

bool SvgIconEngine::isNull()
{
    return !m_data->renderer->isValid();
}

QPixmap SvgIconEngine::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State, qreal scale)
{
    // render() divides by the scale, so zero and negative values are replaced by 1.
    return render(size, mode, scale > 0 ? scale : 1.0);
}

// Renders at the pixel size, never scaling a smaller bitmap; the state is not consulted.
QPixmap SvgIconEngine::render(const QSize &pixelSize, QIcon::Mode mode, qreal scale)
{
    if (!m_data->renderer->isValid())
        return QPixmap();
    // Chosen on every call: an engine whose palette is gone follows the application's.
    MPalette *palette = m_data->palette ? m_data->palette.data() : MPalette::instance(QCoreApplication::instance());

    QImage image(pixelSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0, 0, 0, 0));
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    // With the ratio set, the painter works in logical units: 48 pixels at scale 2 are covered by
    // a rectangle of 24 units.
    m_data->renderer->render(&painter, QRectF(0, 0, pixelSize.width() / scale, pixelSize.height() / scale));
    painter.end();

    // Judged on the untinted rendering, before the recolouring below; transparent pixels are zero
    // here and count as grey.
    if (m_data->monochrome == 0)
        m_data->monochrome = image.isGrayscale() ? 2 : 1;

    if (m_data->monochrome == 2) {
        QColor tint;
        switch (mode) {
        case QIcon::Normal:
        case QIcon::Active:
            tint = palette->text(0);
            break;
        case QIcon::Disabled:
            tint = palette->text(2);
            break;
        case QIcon::Selected:
            // A selected item is drawn on the highlight colour, so its icon takes the colour of
            // highlighted text.
            tint = palette->qpalette().brush(QPalette::Current, QPalette::HighlightedText).color();
            break;
        }
        image = HslFilter(0, 0, 0, tint).apply(image);
    }
    return QPixmap::fromImage(image);
}

void SvgIconEngine::virtual_hook(int id, void *data)
{
    QIconEngine::virtual_hook(id, data);
}
