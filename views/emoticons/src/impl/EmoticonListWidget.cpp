/*
 * Lays out a category's emoticons in columns, paints them and turns mouse positions back into
 * emoticon indexes. Setters and resizes go through updateSelfSize(), which derives the column
 * count and the centring offset. A change that affects the picture only clears m_imageValid, and
 * the next paintEvent() calls rebuildImage(). Sizes are kept in dip, converted to logical pixels
 * for layout and hit testing, and scaled again to device pixels for the image. The hover frame and
 * mapCoord() use the same step and offset, so they have to change together.
 */
#include "impl/EmoticonListWidget.h"

#include "EmoticonList.h"
#include "EmoticonRenderer.h"
#include "dpi/DpiInfo.h"
#include "widgets/base/MouseClickWatcher.h"

#include <QPainter>

#include <cmath>

namespace emoticons_impl {

namespace {

constexpr int kMinimumEmoticonSize = 5;
const QColor kHoverFrameColor(0x40, 0xB0, 0xD0, 240);

int ceilDiv(int a, int b)
{
    // Rounds up for positive b: 10 emoticons in 4 columns give 13 / 4 = 3 rows.
    return (a + b - 1) / b;
}

} // namespace

EmoticonListWidget::EmoticonListWidget(QWidget *parent)
    : EmoticonListWidget(QString(), parent)
{
}

EmoticonListWidget::EmoticonListWidget(const QString &category, QWidget *parent)
    : QWidget(parent)
    , m_category(category)
{
    // Raises m_columns from 0 to at least 1 before the first paint or hit test.
    updateSelfSize();
    auto *watcher = new MouseClickWatcher(this);
    connect(watcher, &MouseClickWatcher::mousePositionChanged, this, &EmoticonListWidget::onMousePositionChanged);
    connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, &EmoticonListWidget::onMouseClicked);
}

int EmoticonListWidget::cellX() const
{
    return DpiInfo(this).dipToLogicalX(m_emoticonSize);
}

int EmoticonListWidget::cellY() const
{
    return DpiInfo(this).dipToLogicalY(m_emoticonSize);
}

int EmoticonListWidget::gapX() const
{
    return DpiInfo(this).dipToLogicalX(m_spacing);
}

int EmoticonListWidget::gapY() const
{
    return DpiInfo(this).dipToLogicalY(m_spacing);
}

int EmoticonListWidget::emoticonsCount() const
{
    return m_category.isEmpty() ? 0 : int(EmoticonList::instance()->emoticonsByCategory(m_category).size());
}

const Emoticon *EmoticonListWidget::emoticonAt(int index) const
{
    if (index < 0 || m_category.isEmpty())
        return nullptr;
    // value() returns null for an index past the end.
    return EmoticonList::instance()->emoticonsByCategory(m_category).value(index);
}

QSize EmoticonListWidget::minimumSizeHint() const
{
    return QSize(cellX() + 2 * gapX(), cellY() + 2 * gapY());
}

int EmoticonListWidget::rowsForCols(int columns) const
{
    // Guards the division below; m_columns is 0 until the first updateSelfSize().
    if (columns <= 0)
        return 1;
    return qMax(1, ceilDiv(emoticonsCount(), columns));
}

int EmoticonListWidget::heightForWidth(int width) const
{
    // One leading gap, then a cell and a gap per column. With cells of 24 and gaps of 5, a width
    // of 300 gives 295 / 29 = 10 columns; 25 emoticons then take 3 rows and a height of 5 + 3 * 29
    // = 92.
    const int columns = qMax(1, (width - gapX()) / (gapX() + cellX()));
    return gapY() + rowsForCols(columns) * (gapY() + cellY());
}

void EmoticonListWidget::updateSelfSize()
{
    const int s = gapX();
    const int step = cellX() + s;
    // Has to stay the same formula as in heightForWidth(), or the height would not fit the rows.
    // With cells of 24 and gaps of 5, a width of 320 gives 10 columns and leaves 320 - 5 - 290 =
    // 25, so a centred grid starts at offset 12.
    const int columns = qMax(1, (width() - s) / step);
    // A single short row stays left-aligned; anything else is centred.
    if (rowsForCols(columns) > 1 || columns == emoticonsCount())
        m_offset = qMax(0, width() - s - step * columns) / 2;
    else
        m_offset = 0;
    // A change of the offset alone keeps the image, because paintEvent() applies the offset while
    // drawing.
    if (columns != m_columns) {
        m_columns = columns;
        invalidate();
        updateGeometry();
    }
}

void EmoticonListWidget::invalidate()
{
    m_imageValid = false;
    update();
}

void EmoticonListWidget::setCategory(const QString &category)
{
    if (category == m_category)
        return;
    m_category = category;
    // Needed besides updateSelfSize(), which invalidates only when the column count changes.
    invalidate();
    updateSelfSize();
}

void EmoticonListWidget::setEmoticonSize(int size)
{
    // Clamped before the comparison, so asking again for a size that is too small changes nothing.
    if (size < kMinimumEmoticonSize) {
        qWarning() << "Emoticon size is too small:" << size
                   << ". Fallback to minimum enabled size:" << kMinimumEmoticonSize;
        size = kMinimumEmoticonSize;
    }
    if (size == m_emoticonSize)
        return;
    m_emoticonSize = size;
    invalidate();
    updateSelfSize();
}

void EmoticonListWidget::setEmoticonSpacing(int spacing)
{
    if (spacing < 0) {
        qCritical() << "Spacing cant be negative:" << spacing << ". Fallback to 0";
        spacing = 0;
    }
    if (spacing == m_spacing)
        return;
    m_spacing = spacing;
    invalidate();
    updateSelfSize();
}

void EmoticonListWidget::rebuildImage()
{
    const QList<const Emoticon *> &emoticons = EmoticonList::instance()->emoticonsByCategory(m_category);
    if (m_category.isEmpty() || emoticons.isEmpty())
        return;
    // Each length is rounded to whole device pixels by itself: at a ratio of 1.5 a cell of 24
    // becomes 36 and a gap of 5 becomes 8.
    const double r = devicePixelRatioF();
    const int ew = int(std::round(cellX() * r));
    const int eh = int(std::round(cellY() * r));
    const int sw = int(std::round(gapX() * r));
    const int sh = int(std::round(gapY() * r));
    const int columns = qMax(1, m_columns);
    QImage image(columns * (ew + sw) + sw, rows() * (eh + sh) + sh, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    EmoticonRenderer *renderer = EmoticonRenderer::instance();
    int x = sw;
    int y = sh;
    for (const Emoticon *emoticon : emoticons) {
        const QImage picture = renderer->render(emoticon, eh);
        // A null picture leaves its cell blank, but the position still advances, so later
        // emoticons stay in the cells that indexAtCoord() expects.
        if (!picture.isNull())
            painter.drawImage(QRect(x, y, ew, eh), picture);
        x += ew + sw;
        // With two columns of 24 + 5, x runs through 5 and 34; the next value, 63, is past 58 and
        // starts a new row.
        if (x >= columns * (ew + sw)) {
            x = sw;
            y += eh + sh;
        }
    }
    painter.end();
    // Set only after painting: the coordinates above are device pixels, while drawImage() in
    // paintEvent() then shows the image at its logical size.
    image.setDevicePixelRatio(r);
    m_image = image;
}

void EmoticonListWidget::paintEvent(QPaintEvent *)
{
    // Rebuilding here lets several setter calls in a row cost one rendering.
    if (!m_imageValid) {
        rebuildImage();
        m_imageValid = true;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(QPointF(m_offset, 0), m_image);
    if (m_hoverIndex == -1 || m_columns <= 0)
        return;
    const int step = cellX() + gapX();
    const int stepY = cellY() + gapY();
    const int column = m_hoverIndex % m_columns;
    const int row = m_hoverIndex / m_columns;
    painter.setPen(kHoverFrameColor);
    painter.setBrush(Qt::NoBrush);
    // The frame reaches half a gap beyond the cell's left and top edge. For cells of 24 and gaps
    // of 5, column 2 and row 1 put it at x = 58 + 2 plus the offset and y = 29 + 2.
    painter.drawRect(QRect(column * step + gapX() / 2 + m_offset, row * stepY + gapY() / 2, step, stepY));
}

void EmoticonListWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateSelfSize();
}

bool EmoticonListWidget::mapCoord(const QPoint &point, int *row, int *column) const
{
    const int step = cellX() + gapX();
    const int stepY = cellY() + gapY();
    // Shifted like the hover frame, so a point in a gap belongs to the cell whose frame covers it.
    const QPoint p = point - QPoint(gapX() / 2 + m_offset, gapY() / 2);
    // The bounds check has to come before the divisions: they truncate toward zero, so a point
    // slightly left of the grid would otherwise count as column 0.
    if (m_columns <= 0 || !QRect(0, 0, m_columns * step, rows() * stepY).contains(p))
        return false;
    *column = p.x() / step;
    *row = p.y() / stepY;
    return true;
}

int EmoticonListWidget::indexAtCoord(const QPoint &point) const
{
    int row = 0;
    int column = 0;
    if (!mapCoord(point, &row, &column))
        return -1;
    const int index = row * m_columns + column;
    // The last row may be partly empty, and its unused cells count as no emoticon.
    return index < emoticonsCount() ? index : -1;
}

void EmoticonListWidget::onMousePositionChanged(const MouseClickWatcherEvent &event)
{
    const int index = event.isMouseOverTarget ? indexAtCoord(event.mouseLocalPosition) : -1;
    if (index == m_hoverIndex)
        return;
    m_hoverIndex = index;
    update();
    // Index -1 makes emoticonAt() return null, which tells listeners that the mouse has left the
    // emoticons.
    emit emoticonUnderMouse(emoticonAt(index));
}

void EmoticonListWidget::onMouseClicked(const MouseClickWatcherEvent &event)
{
    // Computed from the click itself, so it does not depend on an earlier move having set
    // m_hoverIndex.
    const int index = indexAtCoord(event.mouseLocalPosition);
    if (index != -1)
        emit emoticonSelected(emoticonAt(index));
}

} // namespace emoticons_impl
