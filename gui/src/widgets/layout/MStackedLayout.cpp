/*
 * Keeps a list of items with an enabled flag each and gives every counting item a rectangle within
 * the same inner area. An item counts only while it is enabled and not empty; size queries and
 * setGeometry() both apply this test through counts(). Enabling or disabling changes flag and
 * widget visibility together and then invalidates, so that surrounding layouts ask again.
 */
#include "widgets/layout/MStackedLayout.h"

#include <QWidget>

#include <algorithm>

namespace {

// Recurses through nested layouts down to their widgets; spacers have neither widget nor layout
// and are passed over. Showing a nested layout also shows widgets in it that had been hidden
// individually.
void setWidgetsVisible(QLayoutItem *item, bool visible)
{
    if (QWidget *w = item->widget()) {
        w->setVisible(visible);
    } else if (QLayout *layout = item->layout()) {
        for (int i = 0; i < layout->count(); ++i)
            setWidgetsVisible(layout->itemAt(i), visible);
    }
}

} // namespace

MStackedLayout::MStackedLayout(QWidget *parent)
    : QLayout(parent)
{
}

MStackedLayout::~MStackedLayout()
{
    // Deletes the items, including nested layouts, but a widget item does not delete its widget.
    for (const Record &record : std::as_const(m_records))
        delete record.item;
}

void MStackedLayout::addWidget(QWidget *widget, Qt::Alignment alignment)
{
    // Reparents the widget, which addItem() alone does not do.
    addChildWidget(widget);
    auto *item = new QWidgetItemV2(widget);
    item->setAlignment(alignment);
    addItem(item);
}

void MStackedLayout::addLayout(QLayout *layout)
{
    addChildLayout(layout);
    addItem(layout);
}

void MStackedLayout::setItemEnabledAt(int index, bool enabled)
{
    // indexOf() returns -1 for an item or widget not in this layout, so the two wrappers below
    // rely on this check to ignore unknown arguments.
    if (index < 0 || index >= m_records.size() || m_records.at(index).enabled == enabled)
        return;
    m_records[index].enabled = enabled;
    setWidgetsVisible(m_records.at(index).item, enabled);
    invalidate();
}

void MStackedLayout::setItemEnabled(QLayoutItem *item, bool enabled)
{
    setItemEnabledAt(indexOf(item), enabled);
}

void MStackedLayout::setWidgetEnabled(QWidget *widget, bool enabled)
{
    setItemEnabledAt(indexOf(widget), enabled);
}

bool MStackedLayout::isItemEnabledAt(int index) const
{
    return index >= 0 && index < m_records.size() && m_records.at(index).enabled;
}

void MStackedLayout::addItem(QLayoutItem *item)
{
    // New items start enabled, and their widgets' visibility is left as it is.
    m_records.append({item, true});
    invalidate();
}

int MStackedLayout::count() const
{
    return m_records.size();
}

QLayoutItem *MStackedLayout::itemAt(int index) const
{
    return index >= 0 && index < m_records.size() ? m_records.at(index).item : nullptr;
}

QLayoutItem *MStackedLayout::takeAt(int index)
{
    if (index < 0 || index >= m_records.size())
        return nullptr;
    // The caller takes ownership. The enabled flag is lost with the record, but widgets hidden by
    // disabling stay hidden.
    QLayoutItem *item = m_records.takeAt(index).item;
    invalidate();
    return item;
}

bool MStackedLayout::isEmpty() const
{
    // With no counting item the whole layout reports itself empty, so an outer layout can treat it
    // like a hidden widget.
    return std::none_of(m_records.begin(), m_records.end(), [this](const Record &r) { return counts(r); });
}

Qt::Orientations MStackedLayout::expandingDirections() const
{
    return Qt::Horizontal | Qt::Vertical;
}

QSize MStackedLayout::sizeHint() const
{
    QSize size(0, 0);
    for (const Record &r : m_records) {
        // Width and height are maximised separately: hints of 100x20 and 50x60 give 100x60.
        if (counts(r))
            size = size.expandedTo(r.item->sizeHint());
    }
    return size;
}

bool MStackedLayout::hasHeightForWidth() const
{
    return std::any_of(m_records.begin(), m_records.end(),
                       [this](const Record &r) { return counts(r) && r.item->hasHeightForWidth(); });
}

int MStackedLayout::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    // -1 is Qt's answer for "no height for width" and remains if no counting item gives a height.
    int result = -1;
    for (const Record &r : m_records) {
        if (counts(r))
            result = std::max(result, r.item->heightForWidth(width - m.left() - m.right()));
    }
    return result;
}

int MStackedLayout::minimumHeightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    int result = -1;
    for (const Record &r : m_records) {
        if (counts(r))
            result = std::max(result, r.item->minimumHeightForWidth(width - m.left() - m.right()));
    }
    return result;
}

void MStackedLayout::invalidate()
{
    QLayout::invalidate();
}

void MStackedLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    QMargins m = contentsMargins();
    const bool rtl = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;
    // The left and right margins trade places in right-to-left layouts, matching the mirrored
    // positions computed below.
    if (rtl)
        m = QMargins(m.right(), m.top(), m.left(), m.bottom());
    const QRect inner = rect.marginsRemoved(m);
    const int iw = inner.width();
    const int ih = inner.height();
    for (const Record &r : std::as_const(m_records)) {
        if (!counts(r))
            continue;
        QLayoutItem *item = r.item;
        const QSize min = item->minimumSize();
        const QSize max = item->maximumSize();
        QSize hint = item->sizeHint();
        if (item->hasHeightForWidth())
            hint.setHeight(item->heightForWidth(hint.width()));
        const Qt::Alignment a = item->alignment();

        int x = inner.left();
        int w;
        // With a horizontal flag the item keeps its preferred width, cut to the inner width;
        // without one it fills the inner width up to its maximum. In both cases the minimum wins,
        // even if the item then sticks out.
        if (a & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter)) {
            w = std::max(std::min(hint.width(), max.width()), min.width());
            w = std::max(std::min(w, iw), min.width());
            if (a & Qt::AlignLeft)
                x = inner.left();
            else if (a & Qt::AlignRight)
                x = inner.left() + iw - w;
            else
                x = inner.left() + (iw - w) / 2;
        } else {
            w = std::max(std::min(iw, max.width()), min.width());
        }
        // Mirrors the position within the inner area unless AlignAbsolute is set. For an inner
        // range 0 to 99, a left-aligned item 30 wide moves from x 0 to 99 - 29 = 70.
        if (rtl && !(a & Qt::AlignAbsolute))
            x = inner.left() + (inner.right() - (x + w - 1));

        int h;
        int minH;
        // The height is determined after the width because height-for-width items depend on the
        // final w.
        if (item->hasHeightForWidth()) {
            minH = std::max(min.height(), item->minimumHeightForWidth(w));
            h = std::max(std::min(item->heightForWidth(w), max.height()), minH);
        } else {
            minH = min.height();
            h = std::max(std::min(hint.height(), max.height()), minH);
        }
        h = std::max(std::min(h, ih), minH);
        int y = inner.top();
        if (a & Qt::AlignTop) {
            y = inner.top();
        } else if (a & Qt::AlignBottom) {
            y = inner.top() + ih - h;
        } else if (a & Qt::AlignVCenter) {
            y = inner.top() + (ih - h) / 2;
        } else {
            // Without a top, bottom or centre flag the height found above is replaced by the full
            // inner height, within the item's limits.
            h = std::max(std::min(ih, max.height()), min.height());
        }
        item->setGeometry(QRect(x, y, w, h));
    }
}
