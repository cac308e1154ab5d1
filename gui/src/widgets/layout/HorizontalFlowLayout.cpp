/*
 * Measures every item once into m_cache, answers size queries from there and wraps the items into
 * rows when given a rectangle. updateCache() must run before the cached sizes are read, and
 * invalidate() marks them stale. Item, spacing and margin changes go through invalidate();
 * anything else that affects item sizes has to reach it too. heightForWidth() and setGeometry()
 * each contain the wrapping loop, so a change to the row-breaking rule belongs in both.
 */
#include "widgets/layout/HorizontalFlowLayout.h"

#include "dpi/DpiInfo.h"

#include <QWidget>

#include <algorithm>

namespace {

DpiInfo dpiOf(const QLayout *layout)
{
    return layout->parentWidget() ? DpiInfo(layout->parentWidget()) : DpiInfo();
}

} // namespace

HorizontalFlowLayout::HorizontalFlowLayout(QWidget *parent)
    : QLayout(parent)
{
    // QLayout's own margins and spacing stay at zero because this class applies its dip values
    // itself.
    QLayout::setContentsMargins(0, 0, 0, 0);
    QLayout::setSpacing(0);
}

HorizontalFlowLayout::~HorizontalFlowLayout()
{
    // The layout owns its items; an item removed with takeAt() belongs to the caller.
    qDeleteAll(m_items);
}

void HorizontalFlowLayout::setHorizontalSpacingInDip(int spacing)
{
    spacing = std::max(0, spacing);
    if (spacing == m_hSpacingDip)
        return;
    m_hSpacingDip = spacing;
    invalidate();
}

void HorizontalFlowLayout::setVerticalSpacingInDip(int spacing)
{
    // Negative spacings count as 0, and an unchanged value returns early without triggering a new
    // layout pass.
    spacing = std::max(0, spacing);
    if (spacing == m_vSpacingDip)
        return;
    m_vSpacingDip = spacing;
    invalidate();
}

void HorizontalFlowLayout::setContentMarginsInDip(int left, int top, int right, int bottom)
{
    const QMargins m(std::max(0, left), std::max(0, top), std::max(0, right), std::max(0, bottom));
    if (m == m_marginsDip)
        return;
    m_marginsDip = m;
    invalidate();
}

void HorizontalFlowLayout::setContentMarginsInDip(const QMargins &margins)
{
    setContentMarginsInDip(margins.left(), margins.top(), margins.right(), margins.bottom());
}

int HorizontalFlowLayout::hSpacing() const
{
    return dpiOf(this).dipToLogicalX(m_hSpacingDip);
}

int HorizontalFlowLayout::vSpacing() const
{
    return dpiOf(this).dipToLogicalY(m_vSpacingDip);
}

QMargins HorizontalFlowLayout::margins() const
{
    return dpiOf(this).dipToLogical(m_marginsDip);
}

void HorizontalFlowLayout::addWidget(QWidget *widget, Qt::Alignment alignment)
{
    const int before = count();
    // QLayout::addWidget() wraps the widget in an item and passes it to addItem(), which appends,
    // so the new item is the last one and can receive the alignment.
    QLayout::addWidget(widget);
    if (count() == before + 1)
        m_items.last()->setAlignment(alignment);
}

void HorizontalFlowLayout::addLayout(QLayout *layout)
{
    // Adopts the nested layout first, so that its widgets get the right parent, and then stores it
    // like any other item.
    addChildLayout(layout);
    addItem(layout);
}

void HorizontalFlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

QLayoutItem *HorizontalFlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem *HorizontalFlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem *item = m_items.takeAt(index);
    invalidate();
    return item;
}

int HorizontalFlowLayout::count() const
{
    return m_items.size();
}

void HorizontalFlowLayout::invalidate()
{
    m_cache.oneRow = QSize(0, 0);
    m_cache.oneColumn = QSize(0, 0);
    m_cache.itemSizes.clear();
    // A width of -1 marks an unused entry that no real width matches.
    m_cache.heights.fill(QSize(-1, -1));
    m_cache.dirty = true;
    QLayout::invalidate();
}

QRect HorizontalFlowLayout::geometry() const
{
    return QLayout::geometry();
}

void HorizontalFlowLayout::updateCache() const
{
    if (!m_cache.dirty)
        return;
    // Cleared before the early return below, so an empty layout is also measured only once.
    m_cache.dirty = false;
    const QMargins m = margins();
    m_cache.itemSizes.clear();
    if (m_items.isEmpty()) {
        m_cache.oneRow = m_cache.oneColumn = QSize(m.left() + m.right(), m.top() + m.bottom());
        return;
    }
    int n = 0;
    int sumW = 0;
    int sumH = 0;
    int maxW = 0;
    int maxH = 0;
    for (const QLayoutItem *item : m_items) {
        if (item->isEmpty()) {
            // Empty items, such as hidden widgets, keep a zero-sized slot so that itemSizes stays
            // index-aligned with m_items. They are left out of n and therefore add no spacing.
            m_cache.itemSizes.append(QSize(0, 0));
            continue;
        }
        const QSize min = item->minimumSize();
        const QSize max = item->maximumSize();
        const QSize hint = item->sizeHint();
        const int h = item->hasHeightForWidth() ? item->heightForWidth(hint.width()) : hint.height();
        // The hint is limited to the maximum first and raised to the minimum last, so the minimum
        // wins if the two conflict.
        const QSize size(std::max(std::min(hint.width(), max.width()), min.width()),
                         std::max(std::min(h, max.height()), min.height()));
        m_cache.itemSizes.append(size);
        ++n;
        sumW += size.width();
        sumH += size.height();
        maxW = std::max(maxW, size.width());
        maxH = std::max(maxH, size.height());
    }
    const int hs = n > 1 ? (n - 1) * hSpacing() : 0;
    const int vs = n > 1 ? (n - 1) * vSpacing() : 0;
    // Items 50, 60 and 40 wide with a spacing of 10 and no margins give a row width of 150 + 20 =
    // 170 and a column width of 60.
    m_cache.oneRow = QSize(m.left() + sumW + hs + m.right(), m.top() + maxH + m.bottom());
    m_cache.oneColumn = QSize(m.left() + maxW + m.right(), m.top() + sumH + vs + m.bottom());
}

QSize HorizontalFlowLayout::sizeHint() const
{
    updateCache();
    return m_cache.oneRow;
}

QSize HorizontalFlowLayout::minimumSize() const
{
    updateCache();
    // Reports no minimum, so this layout does not stop its parent from becoming narrower than the
    // items; setGeometry() deals with a row that is too narrow.
    return QSize(0, 0);
}

bool HorizontalFlowLayout::hasHeightForWidth() const
{
    return true;
}

int HorizontalFlowLayout::heightForWidth(int width) const
{
    updateCache();
    // The two extreme arrangements are answered straight from the cache; only widths in between
    // need the wrapping loop.
    if (width >= m_cache.oneRow.width())
        return m_cache.oneRow.height();
    if (width <= m_cache.oneColumn.width())
        return m_cache.oneColumn.height();
    // Holds the three most recently computed widths, as layouts tend to ask for the same width
    // repeatedly during one pass.
    for (const QSize &pair : m_cache.heights) {
        if (pair.width() == width)
            return pair.height();
    }
    const QMargins m = margins();
    const int available = width - m.left() - m.right();
    int total = m.top() + m.bottom();
    int rows = 0;
    int rowWidth = 0;
    int rowHeight = 0;
    bool rowOpen = false;
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i)->isEmpty())
            continue;
        const QSize size = m_cache.itemSizes.at(i);
        if (!rowOpen) {
            rowOpen = true;
            rowWidth = size.width();
            rowHeight = size.height();
            continue;
        }
        // Items 50, 60 and 40 wide with spacing 10 in 120 available: 50 + 10 + 60 = 120 still
        // fits, but adding 10 + 40 gives 170, so the third opens a second row.
        const int widened = rowWidth + hSpacing() + size.width();
        if (widened > available) {
            total += rowHeight;
            ++rows;
            rowWidth = size.width();
            rowHeight = size.height();
        } else {
            rowWidth = widened;
            rowHeight = std::max(rowHeight, size.height());
        }
    }
    // The loop adds a row's height only when the next row opens, so the last row is added here.
    if (rowOpen) {
        total += rowHeight;
        ++rows;
    }
    if (rows > 1)
        total += (rows - 1) * vSpacing();
    // Shifts the entries so that the newest is at index 0 and the oldest drops out.
    m_cache.heights[2] = m_cache.heights[1];
    m_cache.heights[1] = m_cache.heights[0];
    m_cache.heights[0] = QSize(width, total);
    return total;
}

int HorizontalFlowLayout::minimumHeightForWidth(int width) const
{
    return heightForWidth(width);
}

void HorizontalFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    updateCache();
    if (m_items.isEmpty())
        return;
    const QMargins m = margins();
    const int x0 = rect.left() + m.left();
    const int available = std::max(0, rect.width() - m.left() - m.right());
    // An exclusive edge: an item ending exactly at this coordinate still fits.
    const int right = x0 + available;
    int y = rect.top() + m.top();
    int i = 0;
    const int n = m_items.size();
    while (i < n) {
        int x = x0;
        int rowHeight = 0;
        bool hasFirst = false;
        // Rectangles are collected first because vertical alignment needs the final row height,
        // known only once the row is complete.
        QList<QPair<int, QRect>> row;
        for (; i < n; ++i) {
            QLayoutItem *item = m_items.at(i);
            if (item->isEmpty()) {
                row.append({i, QRect(x, y, 0, 0)});
                continue;
            }
            QSize size = m_cache.itemSizes.at(i);
            // The first non-empty item of a row is accepted whatever its width, which guarantees
            // that the outer loop advances.
            if (hasFirst && x + size.width() > right)
                break;
            if (!hasFirst) {
                hasFirst = true;
                // An item heading a row is shrunk to the space left, but not below its minimum. A
                // changed width can change the height, so height-for-width items are asked again.
                const int w = std::max(std::min({size.width(), right - x, item->maximumSize().width()}),
                                       item->minimumSize().width());
                if (w != size.width() && item->hasHeightForWidth()) {
                    size.setHeight(std::max(std::min(item->heightForWidth(w), item->maximumSize().height()),
                                            item->minimumSize().height()));
                }
                size.setWidth(w);
            }
            row.append({i, QRect(QPoint(x, y), size)});
            x += size.width() + hSpacing();
            rowHeight = std::max(rowHeight, size.height());
        }
        for (auto &[index, r] : row) {
            QLayoutItem *item = m_items.at(index);
            if (!item->isEmpty()) {
                const Qt::Alignment a = item->alignment();
                // Only vertical flags matter here. With a row height of 40, a centred item 20 high
                // moves down by 10; an item without a vertical flag is stretched to the row
                // height, and top or baseline items stay at the top.
                if (a & Qt::AlignBottom)
                    r.moveTop(r.top() + rowHeight - r.height());
                else if (a & Qt::AlignVCenter)
                    r.moveTop(r.top() + (rowHeight - r.height()) / 2);
                else if (!(a & (Qt::AlignTop | Qt::AlignBottom | Qt::AlignVCenter | Qt::AlignBaseline)))
                    r.setHeight(rowHeight);
            }
            item->setGeometry(r);
        }
        y += rowHeight + vSpacing();
    }
}
