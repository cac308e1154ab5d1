/*
 * Loads, crops, masks, pads and encodes images, and renders single lines of text into them.
 * Pixel-level work is done on 32-bit premultiplied data, where a fully transparent pixel is the
 * word zero and one multiplication scales colour and alpha alike. Text is drawn from font metrics,
 * cropped to its visible pixels and, when a height is asked for, rendered at four times that size
 * and scaled down. Very large fonts bypass drawText and are blended glyph by glyph.
 */
#include "image/ImageUtil.h"

#include "typography/FontUtil.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <array>

namespace {

quint32 multipliedPixel(quint32 pixel, quint32 alpha)
{
    // Each channel times alpha / 255, rounded to the nearest as Qt's BYTE_MUL does.
    const auto channel = [alpha](quint32 value) {
        // This replaces a division by 255. For 200 at alpha 128, t is 25600 and (25600 + 100 +
        // 128) >> 8 is 100; 255 times 255 gives 255, so full alpha leaves a pixel unchanged.
        const quint32 t = value * alpha;
        return (t + (t >> 8) + 0x80) >> 8;
    };
    return (channel(pixel >> 24) << 24) | (channel((pixel >> 16) & 0xff) << 16) | (channel((pixel >> 8) & 0xff) << 8)
           | channel(pixel & 0xff);
}

// Returns a white rounded rectangle whose alpha is the coverage of each pixel. The lock covers
// only the search and the insertion, not the drawing, so a large mask does not hold up other
// threads; two of them may draw the same mask at once and get equal results.
QImage roundedRectMask(const QSize &size, double radius)
{
    // Lists of pictures ask for one size again and again: the last few masks of up to a
    // megabyte are kept.
    constexpr qsizetype KeptMasks = 8;
    // At four bytes a pixel this is 1 MiB for each mask, so the list holds at most 8 MiB.
    constexpr qint64 MaxKeptPixels = 512 * 512;
    struct Kept
    {
        QSize size;
        double radius;
        QImage mask;
    };
    static QMutex mutex;
    static QList<Kept> kept;
    {
        const QMutexLocker locker(&mutex);
        for (const Kept &k : std::as_const(kept)) {
            // The radius must match exactly. The returned QImage shares its pixels with the kept
            // one until somebody writes to it.
            if (k.size == size && k.radius == radius)
                return k.mask;
        }
    }
    QImage mask(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so the corners must be cleared before painting.
    mask.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the mask is stored or returned.
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::transparent);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(mask.rect()), radius, radius, Qt::AbsoluteSize);
    }
    // Widened to 64 bits before multiplying, as the product of two large int sizes could overflow.
    if (qint64(size.width()) * size.height() > MaxKeptPixels)
        return mask;
    const QMutexLocker locker(&mutex);
    // The oldest entry goes first; a hit does not move an entry, so this is order of insertion,
    // not of last use.
    if (kept.size() >= KeptMasks)
        kept.removeFirst();
    kept.append({size, radius, mask});
    return mask;
}

// Above this pixel size Qt's raster engine fills every glyph's outline anew instead of
// drawing it from its glyph cache (QT_MAX_CACHED_GLYPH_SIZE).
constexpr int MaxCachedGlyphPixelSize = 64;

// The pen colour at each coverage from 0 to 255, premultiplied.
using CoverageSources = std::array<quint32, 256>;

// Computing the 256 products once turns the work for each glyph pixel into a table lookup. Entry 0
// is fully transparent and entry 255 is the pen itself.
CoverageSources coverageSources(quint32 premultipliedPen)
{
    CoverageSources sources;
    for (quint32 alpha = 0; alpha < sources.size(); ++alpha)
        sources[alpha] = multipliedPixel(premultipliedPen, alpha);
    return sources;
}

// One glyph's coverage in the pen colour, laid over the image with source-over.
void blendCoverage(QImage *image, const QImage &coverage, const QPoint &at, const CoverageSources &sources)
{
    // Clipped to the image, since a glyph may reach past its edges. At x = -3 the loop starts at
    // image column 0, which is column 3 of the glyph.
    const QRect target = QRect(at, coverage.size()) & image->rect();
    const bool isIndexed = coverage.format() == QImage::Format_Indexed8;
    const bool isMono = coverage.format() == QImage::Format_Mono || coverage.format() == QImage::Format_MonoLSB;
    // An indexed map's coverage is the alpha of its colours, looked up once per glyph.
    std::array<uchar, 256> indexAlpha{};
    if (isIndexed) {
        const QList<QRgb> colors = coverage.colorTable();
        for (qsizetype i = 0; i < colors.size() && i < qsizetype(indexAlpha.size()); ++i)
            indexAlpha[size_t(i)] = uchar(qAlpha(colors.at(i)));
    }
    for (int y = target.top(); y <= target.bottom(); ++y) {
        // The cast relies on the image being in a 32-bit premultiplied format.
        auto *line = reinterpret_cast<quint32 *>(image->scanLine(y));
        const uchar *cover = coverage.constScanLine(y - at.y());
        for (int x = target.left(); x <= target.right(); ++x) {
            const int cx = x - at.x();
            // Mono maps pack eight pixels into a byte and so need pixelIndex(); indexed maps go
            // through the table above; in the other maps the byte is the coverage.
            quint32 alpha;
            if (isMono)
                alpha = coverage.pixelIndex(cx, y - at.y()) ? 255 : 0;
            else if (isIndexed)
                alpha = indexAlpha[cover[cx]];
            else
                alpha = cover[cx];
            if (alpha == 0)
                continue;
            const quint32 source = sources[alpha];
            const quint32 sourceAlpha = source >> 24;
            // An opaque white pen at coverage 128 gives the source 0x80808080. Over opaque black
            // the old pixel is scaled by 127 to 0x7f000000, and the sum is 0xff808080.
            // Premultiplied channels never exceed their alpha, so the addition does not carry into
            // the next channel.
            line[x] = sourceAlpha == 255 ? source : source + multipliedPixel(line[x], 255 - sourceAlpha);
        }
    }
}

// The text as drawText would put it with its baseline at origin, but each glyph taken from
// the font engine's own cache: at large sizes drawText rasterises every outline each time.
void drawLargeTextLine(QImage *image, const QPointF &origin, const QString &text, const QFont &font,
                       const QColor &color)
{
    QTextLayout layout(text, font, image);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // A layout that was begun has to be ended on this early way out as well.
    if (!line.isValid()) {
        layout.endLayout();
        return;
    }
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    // Glyph positions count from the top of the line, with the baseline lying one ascent below it.
    // With an ascent of 90 and a baseline at y 100 the base is y 10, so a glyph at 90 lands on
    // 100.
    const QPointF base = origin - QPointF(0, line.ascent());
    const CoverageSources sources = coverageSources(qPremultiply(color.rgba()));
    // Left inactive until a colour glyph needs it; ordinary glyphs are written without a painter.
    QPainter painter;
    // A text can yield several runs, for instance when some characters come from a fallback font,
    // so the raw font is taken from each run.
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
            const QImage glyph = raw.alphaMapForGlyph(glyphs.at(i), QRawFont::PixelAntialiasing);
            // Glyphs without visible pixels, such as spaces, have no map to draw.
            if (glyph.isNull())
                continue;
            const QRectF bounds = raw.boundingRect(glyphs.at(i));
            // The bounds are relative to the glyph's origin on the baseline, so their top is
            // usually negative and moves the map upwards.
            const QPointF at = base + positions.at(i) + bounds.topLeft();
            // Both tests are needed: an indexed coverage map can report an alpha channel through
            // its colour table but is only 8 bits deep.
            if (glyph.hasAlphaChannel() && glyph.depth() == 32) {
                // A colour glyph: its own pixels, scaled to its bounds.
                if (!painter.isActive())
                    painter.begin(image);
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.drawImage(QRectF(at, bounds.size()), glyph);
            } else {
                // The painter is ended before the pixels are written directly, so that the two
                // never work on the image at once; glyph order is kept this way too.
                if (painter.isActive())
                    painter.end();
                // Coverage maps are placed on whole pixels, which avoids resampling them.
                blendCoverage(image, glyph, QPoint(qRound(at.x()), qRound(at.y())), sources);
            }
        }
    }
}

} // namespace

QImage ImageUtil::loadWithAutoTransform(QIODevice *device, const QByteArray &format)
{
    QImageReader reader(device, format);
    // Applies the orientation stored in the file's metadata, so that a photo taken sideways comes
    // out upright.
    reader.setAutoTransform(true);
    return reader.read();
}

QImage ImageUtil::loadWithAutoTransform(const QString &fileName, const QByteArray &format)
{
    // The file is not opened here: QImageReader opens a closed device for reading itself. A file
    // that cannot be opened ends in a null image.
    QFile file(fileName);
    return loadWithAutoTransform(&file, format);
}

QImage ImageUtil::loadWithAutoTransform(const QByteArray &data, const QByteArray &format)
{
    QBuffer buffer;
    buffer.setData(data);
    return loadWithAutoTransform(&buffer, format);
}

QImage ImageUtil::centerCrop(const QImage &image, double aspectRatio)
{
    // Keeps a zero height out of the division below.
    if (image.width() < 1 || image.height() < 1)
        return image;
    const double current = static_cast<double>(image.width()) / image.height();
    if (qFuzzyCompare(aspectRatio, current))
        return image;
    // A larger wanted ratio means the image is too tall, so rows are cut evenly above and below;
    // otherwise columns are. The ratio must be positive. A 100 by 100 image at ratio 2 keeps 50
    // rows from row 25, at ratio 0.5 it keeps 50 columns from column 25.
    if (aspectRatio > current) {
        const int height = qRound(image.width() / aspectRatio);
        return image.copy(0, (image.height() - height) / 2, image.width(), height);
    }
    const int width = qRound(image.height() * aspectRatio);
    return image.copy((image.width() - width) / 2, 0, width, image.height());
}

QImage ImageUtil::clippedAndScaledToFit(const QImage &image, const QSize &size)
{
    if (image.isNull() || image.width() < 1 || image.height() < 1 || size.width() < 1 || size.height() < 1)
        return QImage();
    if (image.size() == size)
        return image;
    // Cropping to the wanted shape first lets the scaling fill the size without visible
    // distortion. For 400 by 300 into 100 by 100, 300 columns are kept from column 50 and then
    // scaled by a third.
    const double wanted = static_cast<double>(size.width()) / size.height();
    const double current = static_cast<double>(image.width()) / image.height();
    QImage cropped = image;
    if (wanted > current) {
        const int height = qRound(image.width() / wanted);
        cropped = image.copy(0, qRound((image.height() - height) * 0.5), image.width(), height);
    } else if (wanted < current) {
        const int width = qRound(image.height() * wanted);
        cropped = image.copy(qRound((image.width() - width) * 0.5), 0, width, image.height());
    }
    // The ratio can be ignored because the crop already matches it, up to the rounding to whole
    // pixels.
    return cropped.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage ImageUtil::roundedImage(const QImage &image, double radius)
{
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        return QImage();
    // The word-wise loop below needs this format. The caller's image stays untouched, since
    // scanLine() detaches shared data before the first write.
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(1.0);
    // Bounded to half the shorter side: a radius of 30 on 100 by 40 becomes 20. A negative radius
    // becomes 0, which leaves the corners square.
    const double r = std::max(0.0, std::min(std::min(result.width(), result.height()) * 0.5, radius));
    const QImage mask = roundedRectMask(result.size(), r);
    // The mask over the copy in the destination-in mode, pixel by pixel with the raster
    // engine's rounding: painted, the composition went to Qt's thread pool for every
    // picture of a hundred rows or more.
    // The sizes are read once: the writes through scanLine() keep the compiler from
    // hoisting the library calls out of the loops.
    const int width = result.width();
    const int height = result.height();
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<quint32 *>(result.scanLine(y));
        const auto *cover = reinterpret_cast<const quint32 *>(mask.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const quint32 alpha = cover[x] >> 24;
            // Most of a typical picture lies inside the mask and needs no change.
            if (alpha == 255)
                continue;
            line[x] = multipliedPixel(line[x], alpha);
        }
    }
    result.setDevicePixelRatio(image.devicePixelRatio());
    return result;
}

QImage ImageUtil::setOpacity(const QImage &image, double opacity)
{
    QImage result(image.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    // Set before painting: with equal ratios on both images, source and result pixels map one to
    // one.
    result.setDevicePixelRatio(image.devicePixelRatio());
    QPainter painter(&result);
    painter.setOpacity(opacity);
    painter.drawImage(0, 0, image);
    painter.end();
    return result;
}

QImage ImageUtil::addMargins(const QImage &image, const QMargins &margins)
{
    QImage result(image.width() + margins.left() + margins.right(), image.height() + margins.top() + margins.bottom(),
                  QImage::Format_ARGB32_Premultiplied);
    // The added border consists of whatever was in the new image before drawing, hence the
    // explicit clearing.
    result.fill(Qt::transparent);
    result.setDevicePixelRatio(image.devicePixelRatio());
    QPainter painter(&result);
    painter.drawImage(margins.left(), margins.top(), image);
    painter.end();
    return result;
}

QImage ImageUtil::addMargins(const QImage &image, int margin)
{
    return addMargins(image, QMargins(margin, margin, margin, margin));
}

// Paints in device pixels with a font scaled by the ratio, and attaches the ratio at the end; set
// earlier, it would scale the drawing a second time.
QImage ImageUtil::textLineToImageNoCrop(const QString &text, const QFont &font, const QColor &color,
                                        double devicePixelRatio)
{
    QFont scaled = font;
    FontUtil::scaleFontSize(devicePixelRatio, &scaled);
    const QRect bounds = QFontMetrics(scaled).boundingRect(text);
    // A tenth of the height is taken off the top and the baseline moves up with it. For bounds
    // with left 2, top -40 and height 50, the cut is 5, the image is 45 high and the origin is
    // (-2, 35).
    const int cut = qRound(bounds.height() / 10.0);
    QImage image(bounds.width(), bounds.height() - cut, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QPoint origin(-bounds.left(), -(bounds.top() + cut));
    // A text with empty bounds makes a null image, which both branches skip.
    if (!image.isNull() && QFontInfo(scaled).pixelSize() > MaxCachedGlyphPixelSize) {
        drawLargeTextLine(&image, origin, text, scaled, color);
    } else if (!image.isNull()) {
        QPainter painter(&image);
        painter.setFont(scaled);
        painter.setPen(color);
        painter.drawText(origin, text);
    }
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

QImage ImageUtil::textLineToImage(const QString &text, const QFont &font, const QColor &color)
{
    // Ratio 1.0 makes one font unit one image pixel; the result is trimmed on all four sides.
    return cropSurroundingZeroSpace(textLineToImageNoCrop(text, font, color, 1.0));
}

QImage ImageUtil::textLineToImage(const QString &text, const QFont &font, const QColor &color, int imageHeight)
{
    if (imageHeight < 0) {
        qWarning() << "Wrong imageHeight:" << imageHeight;
        return QImage();
    }
    QFont large = font;
    // Fourfold size gives the scaling below enough detail for smooth edges; the lower bound is
    // there because setPixelSize() accepts only positive sizes. Height 16 asks for 64 pixels and
    // still uses drawText, height 17 asks for 68 and normally takes the glyph path.
    large.setPixelSize(qMax(1, 4 * imageHeight));
    // Qt's font cache keeps the engine of this size for the next text: emptying it made
    // every caption look the font up and open it again.
    const QImage rendered = textLineToImage(text, large, color);
    if (rendered.isNull() || imageHeight == 0)
        return QImage();
    // The visible pixels, not the font's line, are brought to this height, so a text without tall
    // letters fills it as well. The width follows in proportion.
    return rendered.scaledToHeight(imageHeight, Qt::SmoothTransformation);
}

QRect ImageUtil::tightImageRect(const QImage &image)
{
    // Only in this format is a zero word the test for an empty pixel; another format yields a null
    // rectangle.
    if (image.format() != QImage::Format_ARGB32_Premultiplied || image.isNull())
        return QRect();
    const int width = image.width();
    const int height = image.height();
    // These starting values lose against the first row that has a visible pixel, and right staying
    // -1 marks an image without one.
    int left = width, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const quint32 *>(image.constScanLine(y));
        int first = 0;
        while (first < width && line[first] == 0)
            ++first;
        if (first == width)
            continue;
        int last = width - 1;
        // Needs no bound check: the row is known to hold a non-zero pixel at first, where the
        // search stops at the latest.
        while (line[last] == 0)
            --last;
        if (top < 0)
            top = y;
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (right < 0)
        return QRect();
    // QRect takes both corners as inclusive: visible pixels at (3, 1) and (6, 2) give a rectangle
    // 4 wide and 2 high.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QImage ImageUtil::cropSurroundingZeroSpace(const QImage &image)
{
    const QRect rect = tightImageRect(image);
    // Reached for a null image, an entirely transparent one and one in another format, so callers
    // have to expect a null result.
    if (rect.isNull())
        return QImage();
    QImage result = image.copy(rect);
    result.setDevicePixelRatio(image.devicePixelRatio());
    return result;
}

QList<QImage> ImageUtil::sliced(const QImage &image, int rows, int columns)
{
    if (rows < 1 || columns < 1)
        return {};
    // Integer division gives all cells the same size and leaves the remainder out: 100 pixels in 3
    // columns make cells of 33, and the last pixel column is dropped. The cells are listed row by
    // row.
    const int cellWidth = image.width() / columns;
    const int cellHeight = image.height() / rows;
    QList<QImage> cells;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            cells.append(image.copy(column * cellWidth, row * cellHeight, cellWidth, cellHeight));
    return cells;
}

QByteArray ImageUtil::toPngData(const QImage &image)
{
    if (image.isNull())
        return QByteArray();
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // The quality -1 selects Qt's default compression. A failure returns the same empty array as a
    // null image, but is also logged.
    if (!image.save(&buffer, "png", -1)) {
        qCritical() << "QImage::save failed";
        return QByteArray();
    }
    return data;
}
