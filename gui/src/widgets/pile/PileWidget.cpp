/*
 * Stacks items of varying height in a scrolled viewport and notifies them as they enter or leave
 * the view. Each item keeps its top and height in content coordinates, and the shared m_offset
 * maps them to the viewport. Edits to the list post a layout request, which the viewport's event
 * filter turns into layoutForOffset; short scrolls go through scrollItems. Both passes cache the
 * margins, measure items near the view, store tops and heights and finish with the scroll bar.
 * Flags keep the bar's signals from re-entering a pass.
 */
#include "widgets/pile/PileWidget.h"

#include "dpi/DpiInfo.h"
#include "widgets/common/MScrollBar.h"
#include "widgets/pile/PileWidgetItem.h"

#include <QCoreApplication>
#include <QEvent>
#include <QResizeEvent>
#include <QScroller>
#include <QScrollPrepareEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Saves a flag, sets it, and restores it on every exit path.
class FlagGuard
{
public:
    explicit FlagGuard(bool *flag)
        : m_flag(flag)
        , m_saved(*flag)
    {
        *flag = true;
    }
    // Restoring the saved value, not false, keeps m_layouting set when layoutForOffset runs nested
    // inside scrollItems.
    ~FlagGuard() { *m_flag = m_saved; }

private:
    bool *m_flag;
    bool m_saved;
};

} // namespace

PileWidget::PileWidget(QWidget *parent)
    : QWidget(parent)
    , m_viewport(new QWidget(this))
    , m_scrollBar(new MScrollBar(Qt::Vertical, this))
{
    setFocusProxy(m_viewport);
    m_viewport->installEventFilter(this);
    m_viewport->show();
    connect(m_scrollBar, &QAbstractSlider::valueChanged, this, &PileWidget::onVerticalScrollBarValueChanged);
    connect(m_scrollBar, &QAbstractSlider::sliderPressed, this, &PileWidget::stopScroller);
    QScroller::grabGesture(m_viewport, QScroller::MiddleMouseButtonGesture);
    adjustScrollBars();
}

PileWidget::~PileWidget()
{
    m_viewport->removeEventFilter(this);
    clear();
}

int PileWidget::contentWidth() const
{
    const QMargins m = m_viewport->contentsMargins();
    return std::max(0, m_viewport->width() - m.left() - m.right());
}

// Both passes call this first, since measure and viewportRect take the width and left margin from
// this cache; stale values would size items for the former viewport.
void PileWidget::cacheViewportMargins()
{
    m_cachedMargins = m_viewport->contentsMargins();
    m_cachedContentWidth = std::max(0, m_viewport->width() - m_cachedMargins.left() - m_cachedMargins.right());
}

// Leaves m_height alone, so the passes can still compare new and stored heights and correct the
// offset by the difference.
int PileWidget::measure(PileWidgetItem *item) const
{
    return item->heightForWidth(m_cachedContentWidth);
}

QRect PileWidget::viewportRect(const PileWidgetItem *item, int offset) const
{
    return QRect(m_cachedMargins.left(), item->m_top - offset, m_cachedContentWidth, item->m_height);
}

void PileWidget::enter(PileWidgetItem *item)
{
    item->onViewportEnter();
    m_entered.insert(item);
}

void PileWidget::leave(PileWidgetItem *item)
{
    if (m_entered.remove(item) || item->widget())
        item->onViewportLeave();
    // A guard that outlived its widget still points at the widget's reference count:
    // dropped, so that passes over the far items read only the items themselves.
    if (item->m_widget.isNull())
        item->m_widget.clear();
}

void PileWidget::settled(PileWidgetItem *item)
{
    if (item->m_pending) {
        item->m_pending = false;
        --m_pendingCount;
    }
}

// Must run before the item is deleted: it reads m_pending and drops the pointer that m_entered
// would otherwise keep dangling.
void PileWidget::forget(PileWidgetItem *item)
{
    settled(item);
    m_entered.remove(item);
}

std::pair<int, int> PileWidget::enteredRange() const
{
    // With nothing entered the result is {size, -1}, which leaves a caller's std::min unaffected
    // and makes every index count as past the last.
    int first = m_items.size();
    int last = -1;
    for (PileWidgetItem *item : m_entered) {
        const int index = itemIndex(item);
        if (index < 0)
            continue;
        first = std::min(first, index);
        last = std::max(last, index);
    }
    return {first, last};
}

int PileWidget::itemsTotalHeight() const
{
    const QMargins m = m_viewport->contentsMargins();
    if (m_items.isEmpty())
        return m.top() + m.bottom();
    const PileWidgetItem *last = m_items.last();
    return last->m_top + last->m_height + m.bottom();
}

int PileWidget::maxVerticalOffset() const
{
    return std::max(0, itemsTotalHeight() - m_viewport->height());
}

// New items start with height 0 at their predecessor's bottom edge, so the following tops stay
// valid: after an item at 100 with height 40, a new one gets 140, just like its successor.
// Insertion therefore need not set m_itemsChanged. The pending mark makes the next layout pass
// start from the first item.
void PileWidget::initNewItemsPosition(int index, int count)
{
    int top = m_viewport->contentsMargins().top();
    if (index > 0) {
        const PileWidgetItem *before = m_items.at(index - 1);
        top = before->m_top + before->m_height;
    }
    for (int i = index; i < index + count; ++i) {
        m_items[i]->m_top = top;
        m_items[i]->m_height = 0;
        if (!m_items[i]->m_pending) {
            m_items[i]->m_pending = true;
            ++m_pendingCount;
        }
    }
}

void PileWidget::insertItem(int index, PileWidgetItem *item)
{
    if (!item)
        return;
    if (index < 0 || index > m_items.size())
        index = m_items.size();
    m_items.insert(index, item);
    initNewItemsPosition(index, 1);
    requestItemsLayout();
}

void PileWidget::insertItems(int index, const QList<PileWidgetItem *> &items)
{
    if (items.isEmpty())
        return;
    if (items.size() == 1) {
        insertItem(index, items.first());
        return;
    }
    if (index < 0 || index >= m_items.size())
        index = m_items.size();
    QList<PileWidgetItem *> merged;
    merged.reserve(m_items.size() + items.size());
    merged.append(m_items.mid(0, index));
    merged.append(items);
    merged.append(m_items.mid(index));
    m_items.swap(merged);
    initNewItemsPosition(index, items.size());
    requestItemsLayout();
}

void PileWidget::appendItem(PileWidgetItem *item)
{
    insertItem(itemCount(), item);
}

void PileWidget::appendItems(const QList<PileWidgetItem *> &items)
{
    insertItems(itemCount(), items);
}

void PileWidget::removeItemAt(int index)
{
    if (index < 0 || index >= m_items.size()) {
        qCritical("PileWidgetItem index (%d) is out of range.", index);
        return;
    }
    PileWidgetItem *item = m_items.takeAt(index);
    forget(item);
    delete item;
    // The tops after the gap are now stale; the flag makes lookups linear until the next pass
    // restacks them.
    m_itemsChanged = true;
    requestItemsLayout();
}

void PileWidget::removeItem(const PileWidgetItem *item)
{
    const int index = itemIndex(item);
    if (index >= 0)
        removeItemAt(index);
}

void PileWidget::moveItem(int from, int to)
{
    if (from < 0 || from >= m_items.size()) {
        qCritical("PileWidgetItem index (%d) is out of range.", from);
        return;
    }
    to = std::clamp(to, 0, static_cast<int>(m_items.size()) - 1);
    if (from == to)
        return;
    m_items.move(from, to);
    m_itemsChanged = true;
    requestItemsLayout();
}

void PileWidget::clear()
{
    {
        FlagGuard guard(&m_clearing);
        const QList<PileWidgetItem *> items = std::exchange(m_items, {});
        m_entered.clear();
        m_pendingCount = 0;
        qDeleteAll(items);
        adjustScrollBars();
    }
    // The bar was muted by m_clearing while its range collapsed, so the offset is reset here, and
    // announced if it was not already 0.
    setVerticalOffsetValue(0, false);
}

// Binary search over sorted tops for the first item whose bottom lies beyond `offset`; returns the
// item count when there is none. A height of 0 counts as 1 so that empty items can be found: with
// tops 0, 40, 40 and heights 40, 0, 30, offset 40 gives index 1, not 2.
int PileWidget::itemIndexForOffset(int offset) const
{
    int low = 0;
    int high = m_items.size();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        const PileWidgetItem *item = m_items.at(mid);
        if (item->m_top + std::max(item->m_height, 1) > offset)
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

int PileWidget::itemIndex(const PileWidgetItem *item) const
{
    if (!item)
        return -1;
    // Between a removal or move and the next layout the tops are stale; search plainly.
    if (m_itemsChanged)
        return m_items.indexOf(const_cast<PileWidgetItem *>(item));
    // Zero-height items share a top with their successor, so the whole run of equal tops is
    // searched.
    for (int i = itemIndexForOffset(item->m_top); i < m_items.size() && m_items.at(i)->m_top == item->m_top; ++i) {
        if (m_items.at(i) == item)
            return i;
    }
    return -1;
}

void PileWidget::setVerticalOffset(int offset)
{
    stopScroller();
    layoutForOffset(offset);
}

void PileWidget::relayoutItems()
{
    layoutForOffset(m_offset);
}

void PileWidget::scrollContentsBy(int dy)
{
    stopScroller();
    scrollItems(dy);
}

void PileWidget::triggerScrollBarAction(QAbstractSlider::SliderAction action)
{
    stopScroller();
    if (action == QAbstractSlider::SliderNoAction || action == QAbstractSlider::SliderMove)
        return;
    m_scrollBar->triggerAction(action);
}

void PileWidget::setViewportMargins(const QMargins &margins)
{
    if (margins == m_viewportMargins)
        return;
    m_viewportMargins = margins;
    updateViewPortAndScrollBarsGeometry();
}

// Posted to the viewport, where it leads to relayoutItems; on this widget the event would only
// refresh the geometry. Qt merges pending layout requests of one widget, so a burst of edits costs
// one pass.
void PileWidget::requestItemsLayout()
{
    QCoreApplication::postEvent(m_viewport, new QEvent(QEvent::LayoutRequest));
}

void PileWidget::stopScroller()
{
    QScroller *scroller = QScroller::scroller(m_viewport);
    if (scroller->state() == QScroller::Scrolling)
        scroller->stop();
}

void PileWidget::onVerticalScrollBarValueChanged(int value)
{
    if (m_layouting || m_clearing)
        return;
    const int delta = value - m_offset;
    // scrollItems enters the items on the way, so a longer move is laid out afresh: with a page of
    // 400, a delta of 600 scrolls and 601 jumps.
    if (std::abs(delta) > m_scrollBar->pageStep() * 3 / 2)
        layoutForOffset(value);
    else
        scrollItems(delta);
}

void PileWidget::adjustScrollBars()
{
    const int v = m_viewport->height();
    // Narrowing the range can change the bar's value and emit valueChanged, so the passes call
    // this under m_layouting, clear under m_clearing, and the margin handler with signals blocked.
    m_scrollBar->setRange(0, std::max(0, itemsTotalHeight() - v));
    m_scrollBar->setSingleStep(v >= 10 ? v / 5 : 1);
    m_scrollBar->setPageStep(v);
    m_scrollBar->setVisible(m_scrollBar->maximum() > m_scrollBar->minimum());
}

void PileWidget::updateViewPortAndScrollBarsGeometry()
{
    const int w = width();
    const int h = height();
    const QMargins &m = m_viewportMargins;
    QRect r(m.left(), m.top(), w - m.left() - m.right(), h - m.top() - m.bottom());
    // Margins of 60 and 60 in a width of 100 would give -20; such an axis falls back to the full
    // extent. setLeft keeps the right edge, so it must precede setWidth.
    if (r.width() < 0) {
        r.setLeft(0);
        r.setWidth(w);
    }
    if (r.height() < 0) {
        r.setTop(0);
        r.setHeight(h);
    }
    m_viewport->setGeometry(r);
    const int barWidth = DpiInfo(this).dipToLogicalX(8);
    m_scrollBar->setGeometry(w - barWidth, r.top(), barWidth, r.height());
    m_scrollBar->raise();
}

void PileWidget::setVerticalOffsetValue(int value, bool force)
{
    value = std::max(0, std::min(value, maxVerticalOffset()));
    const bool changed = value != m_offset;
    m_offset = value;
    {
        const QSignalBlocker blocker(m_scrollBar);
        m_scrollBar->setValue(value);
    }
    if (changed || force)
        emit verticalOffsetChanged(m_offset);
}

// Restacks the items from their stored heights, without measuring, and moves the offset along with
// the first item whose old bottom lies beyond it. With four items of 50, no margins and offset
// 120, removing the first takes the anchor from top 100 to 50 and the offset to 70, range
// permitting.
void PileWidget::adjustItemsAndOffset()
{
    int top = m_viewport->contentsMargins().top();
    int offset = m_offset;
    bool anchored = false;
    for (PileWidgetItem *item : std::as_const(m_items)) {
        if (!anchored && item->m_top + item->m_height > m_offset) {
            anchored = true;
            offset += top - item->m_top;
        }
        item->m_top = top;
        top += item->m_height;
    }
    adjustScrollBars();
    setVerticalOffsetValue(offset, false);
}

void PileWidget::onViewportContextRectChanged()
{
    const QMargins m = m_viewport->contentsMargins();
    const int shift = m_items.isEmpty() ? 0 : m.top() - m_items.first()->m_top;
    for (PileWidgetItem *item : std::as_const(m_items))
        item->m_top += shift;
    {
        const QSignalBlocker blocker(m_scrollBar);
        adjustScrollBars();
    }
    if (m_offset > 0)
        setVerticalOffsetValue(m_offset + shift, false);
    requestItemsLayout();
}

// Lays the pile out around a requested offset. It walks down from the item there until the
// viewport is full, then back up if room is left, entering and measuring on the way. Tops and
// heights are stored only after that. `room` is the viewport height still uncovered, and [f, e) is
// the range to show.
void PileWidget::layoutForOffset(int requested)
{
    FlagGuard guard(&m_layouting);
    cacheViewportMargins();
    const int previous = m_offset;
    // At or past the maximum, the search starts from the total height, so that the view is filled
    // upwards from the end. With ten items of 100, no margins and a viewport of 300, the offset
    // starts at 1000 and comes down to 700.
    int o = requested <= 0 ? 0 : (requested >= maxVerticalOffset() ? itemsTotalHeight() : requested);
    m_offset = o;
    // The index search below needs sorted tops, so stale ones are restacked first, around the
    // offset just stored in m_offset.
    if (m_itemsChanged) {
        adjustItemsAndOffset();
        m_itemsChanged = false;
        o = m_offset;
    }
    if (m_items.isEmpty()) {
        adjustScrollBars();
        m_offset = previous;
        setVerticalOffsetValue(0, false);
        return;
    }
    const QMargins margins = m_cachedMargins;
    const int count = m_items.size();
    int room = m_viewport->height();
    const int a = itemIndexForOffset(o);
    int e = count;
    if (a < count) {
        PileWidgetItem *anchor = m_items.at(a);
        enter(anchor);
        const int h = measure(anchor);
        const int t = anchor->m_top;
        // Keeps the anchor's bottom edge in place when its height differs: at top 100 with offset
        // 130, growth from 50 to 70 moves the offset to 150 and leaves 20 pixels showing;
        // shrinking to 10 stops at 100.
        if (o > t)
            o = std::max(t, o + (h - anchor->m_height));
        room -= t + h - o;
        e = a + 1;
        while (room > 0 && e < count) {
            PileWidgetItem *item = m_items.at(e);
            enter(item);
            room -= measure(item);
            ++e;
        }
    }
    if (e == count && room > 0) {
        room -= margins.bottom();
        if (a >= count)
            o -= std::min(margins.bottom(), room);
        else if (room > 0)
            room -= std::max(0, o - m_items.at(a)->m_top);
    }
    int f = a;
    while (room > 0 && f > 0) {
        --f;
        PileWidgetItem *item = m_items.at(f);
        enter(item);
        const int h = measure(item);
        // The first step makes up for a height change above the offset, the second uncovers the
        // item: at 300 with room 25, an item going from 40 to 60 gives 320, then 295.
        o += h - item->m_height;
        o -= std::min(room, h);
        room -= h;
    }
    if (f == 0 && room > 0)
        o -= std::min(margins.top(), room);
    o = std::max(0, o);

    const auto [firstEntered, lastEntered] = enteredRange();
    // Above the first entered item nothing changed unless items await their first layout.
    int head = m_pendingCount > 0 ? 0 : std::min(firstEntered, f);
    int top = head < count ? m_items.at(head)->m_top : margins.top();
    if (head == 0)
        top = margins.top();
    for (int i = head; i < f; ++i) {
        PileWidgetItem *item = m_items.at(i);
        leave(item);
        const int h = measure(item);
        // Height changes above the view go into the offset, so the visible items stay where they
        // are.
        o += h - item->m_height;
        item->m_top = top;
        item->m_height = h;
        item->setWidgetGeometryInViewport(viewportRect(item, o));
        settled(item);
        top += h;
    }
    if (head >= f && f < count && f > 0)
        top = m_items.at(f)->m_top;
    for (int i = f; i < e; ++i) {
        PileWidgetItem *item = m_items.at(i);
        const int h = measure(item);
        item->m_top = top;
        item->m_height = h;
        item->setWidgetGeometryInViewport(viewportRect(item, o));
        settled(item);
        if (QWidget *w = item->widget())
            w->show();
        top += h;
    }
    for (int i = e; i < count; ++i) {
        PileWidgetItem *item = m_items.at(i);
        // Past the entered items, with nothing awaiting layout, the rest is in place.
        if (m_pendingCount == 0 && i > lastEntered && item->m_top == top)
            break;
        leave(item);
        const int h = measure(item);
        item->m_top = top;
        item->m_height = h;
        item->setWidgetGeometryInViewport(viewportRect(item, o));
        settled(item);
        top += h;
    }
    // The range must be set before the value, as the bar clamps values to its range.
    adjustScrollBars();
    // m_offset followed the pass; compare with the offset before it, so that a move is announced.
    m_offset = previous;
    setVerticalOffsetValue(o, false);
}

// Moves the view by `dy`, measuring only items in or next to the view. [f, e) starts as the items
// visible before the move and grows in its direction, so the loop over it meets both those that
// appear and those that must leave.
void PileWidget::scrollItems(int dy)
{
    FlagGuard guard(&m_layouting);
    cacheViewportMargins();
    if (m_itemsChanged) {
        adjustItemsAndOffset();
        m_itemsChanged = false;
        layoutForOffset(m_offset);
    }
    if (m_items.isEmpty()) {
        adjustScrollBars();
        setVerticalOffsetValue(0, false);
        return;
    }
    if (dy == 0 || (dy > 0 && m_offset >= maxVerticalOffset()) || (dy < 0 && m_offset <= 0))
        return;
    const int count = m_items.size();
    const int v = m_viewport->height();
    int f = std::min(itemIndexForOffset(m_offset), count - 1);
    int e = std::min(f + 1, count);
    while (e < count && m_items.at(e)->m_top < m_offset + v)
        ++e;
    int total = itemsTotalHeight();
    if (dy > 0) {
        const PileWidgetItem *last = m_items.at(e - 1);
        // The hidden part of the last visible item is used up first: spanning 280 to 340 in a
        // viewport of 300 at offset 0, it covers 40 of a `dy` of 100, leaving 60.
        int room = dy - std::max(0, last->m_top + last->m_height - m_offset - v);
        while (room > 0 && e < count) {
            PileWidgetItem *item = m_items.at(e);
            enter(item);
            const int h = measure(item);
            room -= h;
            total += h - item->m_height;
            ++e;
        }
    } else {
        int room = -dy - std::max(0, m_offset - m_items.at(f)->m_top);
        while (room > 0 && f > 0) {
            --f;
            PileWidgetItem *item = m_items.at(f);
            enter(item);
            const int h = measure(item);
            room -= h;
            total += h - item->m_height;
            m_offset += h - item->m_height;
        }
    }
    // `total` is used because the stored heights are not updated yet; the outer std::max handles
    // content shorter than the viewport.
    m_offset = std::max(0, std::min(m_offset + dy, total - v));

    int top = f < count ? m_items.at(f)->m_top : m_cachedMargins.top();
    for (int i = f; i < e; ++i) {
        PileWidgetItem *item = m_items.at(i);
        const int h = measure(item);
        item->m_top = top;
        item->m_height = h;
        settled(item);
        const QRect rect = viewportRect(item, m_offset);
        // QRect::bottom() is top + height - 1, so an item of height 40 at -40 ends at -1 and is
        // out, while one of 41 still shows a row.
        if (rect.top() >= v || rect.bottom() < 0) {
            leave(item);
            item->setWidgetGeometryInViewport(rect);
        } else {
            enter(item);
            item->setWidgetGeometryInViewport(rect);
            if (QWidget *w = item->widget())
                w->show();
        }
        top += h;
    }
    const int lastEntered = enteredRange().second;
    for (int i = e; i < count; ++i) {
        PileWidgetItem *item = m_items.at(i);
        if (m_pendingCount == 0 && i > lastEntered && item->m_top == top)
            break;
        item->m_top = top;
        top += item->m_height;
        // A widgetless item outside the viewport derives its rectangle from its top.
        if (i <= lastEntered || item->widget()) {
            leave(item);
            item->setWidgetGeometryInViewport(viewportRect(item, m_offset));
        }
    }
    adjustScrollBars();
    // Forced, because m_offset was already assigned above and the comparison would see no change.
    setVerticalOffsetValue(m_offset, true);
}

bool PileWidget::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Paint:
        viewportPaintEvent(static_cast<QPaintEvent *>(event));
        return true;
    case QEvent::Resize:
        viewportResizeEvent(static_cast<QResizeEvent *>(event));
        return true;
    case QEvent::Wheel:
        viewportWheelEvent(static_cast<QWheelEvent *>(event));
        return true;
    case QEvent::LayoutRequest:
        viewportLayoutRequestEvent(event);
        return true;
    case QEvent::ContentsRectChange:
        onViewportContextRectChanged();
        return false;
    case QEvent::ScrollPrepare: {
        auto *prepare = static_cast<QScrollPrepareEvent *>(event);
        prepare->setViewportSize(QSizeF(m_viewport->size()));
        prepare->setContentPos(QPointF(0, m_offset));
        prepare->setContentPosRange(QRectF(0, 0, 0, maxVerticalOffset()));
        prepare->accept();
        // Scroll events become steps from this value, because measuring can shift m_offset
        // meanwhile: from 200 to 230 the pile is moved by 30 wherever it stands.
        QScroller::scroller(m_viewport)->setProperty("prevY", m_offset);
        return true;
    }
    case QEvent::Scroll: {
        auto *scroll = static_cast<QScrollEvent *>(event);
        scroll->accept();
        const int y = static_cast<int>(std::round(scroll->contentPos().y()));
        QScroller *scroller = QScroller::scroller(m_viewport);
        const int previous = scroller->property("prevY").toInt();
        scroller->setProperty("prevY", y);
        const int delta = y - previous;
        if (std::abs(delta) <= m_scrollBar->pageStep() * 3 / 2)
            scrollItems(delta);
        else
            layoutForOffset(m_offset + delta);
        return true;
    }
    default:
        return false;
    }
}

void PileWidget::viewportResizeEvent(QResizeEvent *event)
{
    stopScroller();
    // The two ends are sticky: a view at the top stays there, and one at the bottom is laid out
    // from the end again.
    if (m_offset == 0) {
        layoutForOffset(0);
    } else if (m_scrollBar->value() == m_scrollBar->maximum()) {
        layoutForOffset(itemsTotalHeight());
    } else if (event->size().width() == event->oldSize().width()) {
        layoutForOffset(m_offset);
    } else {
        const int a = itemIndexForOffset(m_offset);
        if (a < m_items.size() && m_items.at(a)->m_top < m_offset && m_items.at(a)->m_height > 0) {
            PileWidgetItem *anchor = m_items.at(a);
            enter(anchor);
            const QMargins m = m_viewport->contentsMargins();
            const int h = anchor->heightForWidth(std::max(0, event->size().width() - m.left() - m.right()));
            const int top = anchor->m_top;
            layoutForOffset(top + static_cast<int>(std::floor(double(m_offset - top) / anchor->m_height * h)));
        } else {
            layoutForOffset(m_offset);
        }
    }
}

void PileWidget::viewportWheelEvent(QWheelEvent *event)
{
    stopScroller();
    // A standard wheel notch is 120, so turning it away from the user lowers the value by 120; the
    // bar's valueChanged then does the scrolling.
    m_scrollBar->setValue(m_scrollBar->value() - event->angleDelta().y());
}

void PileWidget::viewportLayoutRequestEvent(QEvent *)
{
    relayoutItems();
}

void PileWidget::viewportPaintEvent(QPaintEvent *)
{
}

bool PileWidget::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
        // Resizing the viewport here sends it its own Resize event, which comes back through
        // eventFilter and runs the layout.
        updateViewPortAndScrollBarsGeometry();
        return true;
    case QEvent::ApplicationLayoutDirectionChange:
    case QEvent::LayoutRequest:
    case QEvent::LayoutDirectionChange:
    case QEvent::StyleChange:
        updateViewPortAndScrollBarsGeometry();
        return QWidget::event(event);
    default:
        return QWidget::event(event);
    }
}

bool PileWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_viewport)
        return viewportEvent(event);
    return QWidget::eventFilter(watched, event);
}
