/*
 * Arranges items in columns of equal width, filled from top to bottom in item order, with as many
 * columns as the width allows. Measuring happens in updateCache(), which runs once after each
 * invalidate() and stores the item sizes and totals. From these, getHfwDataForWidth() works out
 * the column count and height for a width and remembers each answer, while setGeometry() places
 * the items. Every change of items or settings must go through invalidate(), or old sizes stay in
 * use.
 */
#include "ColumnFlowLayout.h"

#include "dpi/DpiInfo.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

DpiInfo dpiOf(const QLayout *layout)
{
    const QWidget *widget = layout->parentWidget();
    return widget ? DpiInfo(widget) : DpiInfo();
}

} // namespace

struct ColumnFlowLayout::Cache
{
    // An answer with the column count it was computed for: a stored answer serves only
    // widths that ask for that count, so an answer never depends on earlier questions.
    struct Answer
    {
        int requestedColumnCount = 1;
        HfwData data;
    };

    QList<QSize> itemSizes;
    int visibleItemCount = 0;
    int maxItemWidth = 0;
    int totalItemHeight = 0;
    QSize sizeHint{-1, -1};
    QList<Answer> hfwDatas;
    bool dirty = true;

    void reset()
    {
        itemSizes.clear();
        visibleItemCount = 0;
        maxItemWidth = 0;
        totalItemHeight = 0;
        sizeHint = QSize(0, 0);
        hfwDatas.clear();
        dirty = true;
    }
};

ColumnFlowLayout::ColumnFlowLayout(QWidget *parent)
    : QLayout(parent)
    , m_cache(std::make_unique<Cache>())
{
}

// The layout owns its items but not the widgets in them.
ColumnFlowLayout::~ColumnFlowLayout()
{
    qDeleteAll(m_items);
    m_items.clear();
}

void ColumnFlowLayout::setMaxColumnCount(int count)
{
    // A negative count becomes -1, meaning no limit, and 0 is raised to 1, since a layout needs at
    // least one column.
    const int stored = count < 0 ? -1 : std::max(count, 1);
    if (stored == m_maxColumnCount)
        return;
    m_maxColumnCount = stored;
    invalidate();
}

void ColumnFlowLayout::setPreferredAspectRatio(const QSize &ratio)
{
    // Both parts are at least 1, because preferredWidth() divides by the height.
    const QSize stored(std::max(ratio.width(), 1), std::max(ratio.height(), 1));
    if (stored == m_preferredAspectRatio)
        return;
    m_preferredAspectRatio = stored;
    invalidate();
}

void ColumnFlowLayout::setHorizontalSpacingInDip(int spacing)
{
    if (spacing == m_horizontalSpacingInDip)
        return;
    m_horizontalSpacingInDip = spacing;
    invalidate();
}

void ColumnFlowLayout::setVerticalSpacingInDip(int spacing)
{
    if (spacing == m_verticalSpacingInDip)
        return;
    m_verticalSpacingInDip = spacing;
    invalidate();
}

void ColumnFlowLayout::addWidget(QWidget *widget, Qt::Alignment alignment)
{
    // QLayout::addWidget() adds the item through addItem(). The count shows whether that happened,
    // so the alignment cannot end up on an earlier item.
    const int before = count();
    QLayout::addWidget(widget);
    if (count() == before + 1)
        m_items.last()->setAlignment(alignment);
}

int ColumnFlowLayout::hSpacing() const
{
    // Converted on each call, so the result follows the resolution of the parent widget.
    return dpiOf(this).dipToLogicalX(m_horizontalSpacingInDip);
}

int ColumnFlowLayout::vSpacing() const
{
    return dpiOf(this).dipToLogicalY(m_verticalSpacingInDip);
}

QMargins ColumnFlowLayout::margins() const
{
    return dpiOf(this).dipToLogical(contentsMargins());
}

void ColumnFlowLayout::invalidate()
{
    m_cache->reset();
    QLayout::invalidate();
}

QRect ColumnFlowLayout::geometry() const
{
    return QLayout::geometry();
}

void ColumnFlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

QLayoutItem *ColumnFlowLayout::itemAt(int index) const
{
    // Null past the end is how Qt's own loops over a layout know where to stop.
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem *ColumnFlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    // The caller now owns the item; the destructor no longer sees it.
    QLayoutItem *item = m_items.takeAt(index);
    invalidate();
    return item;
}

int ColumnFlowLayout::count() const
{
    return int(m_items.size());
}

void ColumnFlowLayout::updateCache() const
{
    Cache &cache = *m_cache;
    if (!cache.dirty)
        return;
    cache.reset();
    // Cleared before the work is done, because preferredWidth() below calls updateCache() again
    // and would otherwise recurse without end.
    cache.dirty = false;
    const QMargins m = margins();
    if (m_items.isEmpty()) {
        cache.sizeHint = QSize(m.left() + m.right(), m.top() + m.bottom());
        return;
    }
    for (const QLayoutItem *item : m_items) {
        if (item->isEmpty()) {
            // Hidden items get an empty size so that itemSizes keeps the same indexes as m_items.
            cache.itemSizes.append(QSize(0, 0));
            continue;
        }
        ++cache.visibleItemCount;
        const QSize hint = item->sizeHint();
        const QSize minimum = item->minimumSize();
        const QSize maximum = item->maximumSize();
        // The minimum wins over the maximum: a hint of 80 with maximum 60 and minimum 70 gives 70.
        const int width = std::max(std::min(hint.width(), maximum.width()), minimum.width());
        int height = std::max(std::min(hint.height(), maximum.height()), minimum.height());
        if (item->hasHeightForWidth())
            height = item->heightForWidth(width);
        cache.itemSizes.append(QSize(width, height));
        // Spacing is left out of this sum; it depends on how many items share a column.
        cache.totalItemHeight += height;
        cache.maxItemWidth = std::max(cache.maxItemWidth, width);
    }
    // The answer for one column holds up to the width at which a second column fits. It has to be
    // the first entry, as preferredWidth() reads it from there.
    HfwData single;
    single.fromWidth = 0;
    single.toWidth = m.left() + m.right() + 2 * cache.maxItemWidth + hSpacing();
    single.columnCount = 1;
    single.width = m.left() + m.right() + cache.maxItemWidth;
    single.height = m.top() + m.bottom() + cache.totalItemHeight + vSpacing() * std::max(cache.visibleItemCount - 1, 0);
    cache.hfwDatas.append(Cache::Answer{1, single});
    const HfwData preferred = getHfwDataForWidth(preferredWidth());
    cache.sizeHint = QSize(preferred.width, preferred.height);
}

// Takes the area of the single column, finds the width of a rectangle with that area and the
// preferred ratio, and rounds up to whole columns. Ten items of 100 x 40 with ratio 4:3 and no
// spacing or margins give sqrt(100 * 400 * 4 / 3) = 231, thus three columns and a width of 300.
int ColumnFlowLayout::preferredWidth() const
{
    updateCache();
    const Cache &cache = *m_cache;
    if (cache.maxItemWidth == 0)
        return 0;
    const QMargins m = margins();
    const HfwData &single = cache.hfwDatas.first().data;
    // 64 bits, since the product of two pixel sizes and the ratio can exceed an int.
    const qint64 area = qint64(single.width) * single.height;
    const qint64 scaled = area * m_preferredAspectRatio.width() / m_preferredAspectRatio.height();
    const int side = int(std::lround(std::sqrt(double(scaled))));
    const int h = hSpacing();
    const int p = std::max(std::max(side, single.width) - m.left() - m.right(), cache.maxItemWidth);
    const int pitch = cache.maxItemWidth + h;
    const int columns = pitch > 0 ? (p + h + pitch - 1) / pitch : 1;
    return m.left() + m.right() + columns * cache.maxItemWidth + (columns - 1) * h;
}

// Fills each column until its items reach the average height; the last column takes the rest.
// Heights 50, 20, 20, 10 in two columns have a target of 50, so the first item stands alone and
// the other three follow. columnEnds receives the index after the last item of each column,
// columnHeights the heights with spacing. Fewer columns than asked for may come back when tall
// items use the visible ones up early.
void ColumnFlowLayout::balanceColumns(int columnCount, QList<int> *columnEnds, QList<int> *columnHeights) const
{
    const Cache &cache = *m_cache;
    const int target = cache.totalItemHeight / columnCount;
    const int v = vSpacing();
    const int n = int(m_items.size());
    int lastVisible = -1;
    for (int i = 0; i < n; ++i) {
        if (!m_items.at(i)->isEmpty())
            lastVisible = i;
    }
    int index = 0;
    for (int column = 1; column <= columnCount && index <= lastVisible; ++column) {
        const bool isLast = column == columnCount;
        int sum = 0;
        int taken = 0;
        if (isLast || target > 0) {
            while (index < n) {
                const bool empty = m_items.at(index)->isEmpty();
                if (!empty) {
                    sum += cache.itemSizes.at(index).height();
                    ++taken;
                }
                ++index;
                if (!isLast && !empty && sum >= target)
                    break;
            }
        }
        // Hidden items after the last visible one stay in the last column used.
        if (index > lastVisible)
            index = n;
        columnEnds->append(index);
        columnHeights->append(sum + v * std::max(taken - 1, 0));
    }
}

// Expects a cache that updateCache() has already filled.
ColumnFlowLayout::HfwData ColumnFlowLayout::getHfwDataForWidth(int width) const
{
    Cache &cache = *m_cache;
    if (cache.totalItemHeight == 0)
        return HfwData{0, 0, 1, 0, 0};
    width = std::max(width, 0);
    const QMargins m = margins();
    const int h = hSpacing();
    const int pitch = cache.maxItemWidth + h;
    const int inner = width - m.left() - m.right();
    // Adding one spacing makes up for the last column, which has none after it. With items 100
    // wide and spacing 10, a width of 320 gives 330 / 110 = 3 columns, and 319 gives 2.
    const int fitting = pitch > 0 ? std::max((inner < 0 ? h : inner + h) / pitch, 1) : 1;
    const int columnCount = m_maxColumnCount > 0 ? std::min(fitting, m_maxColumnCount) : fitting;

    for (const Cache::Answer &answer : std::as_const(cache.hfwDatas)) {
        if (answer.data.fromWidth <= width && width < answer.data.toWidth && answer.requestedColumnCount == columnCount)
            return answer.data;
    }
    const int from = m.left() + m.right() + fitting * pitch - h;
    const int to = from + pitch;
    // A column limit gives several width ranges the same count, so the stored range is widened
    // instead of balancing again. With a limit of 2, the example's ranges 320 to 430 and 430 to
    // 540 share one answer.
    for (Cache::Answer &answer : cache.hfwDatas) {
        if (answer.requestedColumnCount == columnCount) {
            answer.data.fromWidth = std::min(answer.data.fromWidth, from);
            answer.data.toWidth = std::max(answer.data.toWidth, to);
            return answer.data;
        }
    }
    QList<int> ends;
    QList<int> heights;
    balanceColumns(columnCount, &ends, &heights);
    const int used = std::max(int(ends.size()), 1);
    HfwData data;
    data.fromWidth = from;
    data.toWidth = to;
    data.columnCount = used;
    // Counts the columns really used, so unused ones take no width.
    data.width = m.left() + m.right() + used * pitch - h;
    data.height = m.top() + m.bottom() + (heights.isEmpty() ? 0 : *std::max_element(heights.cbegin(), heights.cend()));
    cache.hfwDatas.append(Cache::Answer{columnCount, data});
    return data;
}

ColumnFlowLayout::HfwData ColumnFlowLayout::hfwDataForWidth(int width) const
{
    updateCache();
    return getHfwDataForWidth(width);
}

QSize ColumnFlowLayout::sizeHint() const
{
    updateCache();
    return m_cache->sizeHint;
}

QSize ColumnFlowLayout::minimumSize() const
{
    updateCache();
    // Hidden items count as well, and the lower bound of 1 avoids a division by zero in an empty
    // layout.
    const int items = std::max(int(m_items.size()), 1);
    return QSize(m_cache->maxItemWidth, m_cache->totalItemHeight / items);
}

bool ColumnFlowLayout::hasHeightForWidth() const
{
    return true;
}

int ColumnFlowLayout::heightForWidth(int width) const
{
    return hfwDataForWidth(width).height;
}

int ColumnFlowLayout::minimumHeightForWidth(int width) const
{
    return heightForWidth(width);
}

// Without a horizontal alignment of the layout the columns share the full width; with one, the
// block gets no more than its own width.
QRect ColumnFlowLayout::getAlignedItemsRect(const QRect &contentRect, int blockWidth) const
{
    int width = contentRect.width();
    if (alignment() & Qt::AlignHorizontal_Mask)
        width = std::min(width, blockWidth);
    return QRect(contentRect.topLeft(), QSize(std::max(width, 0), contentRect.height()));
}

void ColumnFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    updateCache();
    if (m_items.isEmpty())
        return;
    const Cache &cache = *m_cache;
    const QMargins m = margins();
    const HfwData d = getHfwDataForWidth(rect.width());
    const int columns = std::max(d.columnCount, 1);
    const int blockWidth = d.width - m.left() - m.right();
    const QRect aligned = getAlignedItemsRect(rect.marginsRemoved(m), blockWidth);
    const int extra = std::max(0, aligned.width() - blockWidth);

    QList<int> ends;
    QList<int> heights;
    if (cache.totalItemHeight > 0)
        balanceColumns(columns, &ends, &heights);
    const int v = vSpacing();
    int x = aligned.left();
    int index = 0;
    for (int column = 0; column < ends.size(); ++column) {
        // The remainder goes to the first columns pixel by pixel: 8 extra pixels over three
        // columns give 3, 3 and 2.
        const int columnWidth = cache.maxItemWidth + extra / columns + (column < extra % columns ? 1 : 0);
        int y = aligned.top();
        for (; index < ends.at(column); ++index) {
            QLayoutItem *item = m_items.at(index);
            if (item->isEmpty()) {
                // A hidden item gets an empty rectangle and does not move y, so it leaves no gap.
                item->setGeometry(QRect(x, y, 0, 0));
                continue;
            }
            const QSize size = cache.itemSizes.at(index);
            const Qt::Alignment a = item->alignment();
            // Without a horizontal alignment the item fills the column. Any alignment other than
            // right or centred puts it on the left at its own width.
            QRect r(x, y, columnWidth, size.height());
            if (a & Qt::AlignRight)
                r = QRect(x + columnWidth - size.width(), y, size.width(), size.height());
            else if (a & Qt::AlignHCenter)
                r = QRect(x + (columnWidth - size.width()) / 2, y, size.width(), size.height());
            else if (a & Qt::AlignHorizontal_Mask)
                r = QRect(x, y, size.width(), size.height());
            item->setGeometry(r);
            y += size.height() + v;
        }
        x += columnWidth + hSpacing();
    }
    // Reached with items left over when the total height is 0 and no columns were built; they all
    // get an empty rectangle.
    for (; index < m_items.size(); ++index)
        m_items.at(index)->setGeometry(QRect(x, aligned.top(), 0, 0));
}
