/*
 * Answers a layout's size questions about a message body and tells how much room is left after its
 * last line. The last line's place is known only once the text is laid out, so the item resizes
 * the real widget to the width in question, reads the result and restores the old size. Answers
 * are kept in mutable caches, one for the natural size and one for narrower widths, until
 * invalidate clears them. Widths at or above the natural one share the natural answer.
 */
#include "impl/bubble_widget/TextMessageContentBodyLayoutItem.h"

#include "impl/bubble_widget/TextDocumentWidget.h"

#include <QApplication>
#include <QDebug>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace text_message_widget_impl {

TextMessageContentBodyLayoutItem::TextMessageContentBodyLayoutItem(TextDocumentWidget *widget)
    : QWidgetItemV2(widget)
    , m_widget(widget)
{
}

TextMessageContentBodyLayoutItem::~TextMessageContentBodyLayoutItem() = default;

void TextMessageContentBodyLayoutItem::ensureWidgetSize(const QSize &size) const
{
    const QSize oldSize = m_widget->size();
    m_widget->resize(size);
    if (!m_widget->testAttribute(Qt::WA_WState_Created) && oldSize != size) {
        // Without a native window the resize is only recorded; deliver it so that the
        // document is laid out at the width.
        QResizeEvent event(size, oldSize);
        QApplication::sendEvent(m_widget, &event);
    }
}

QRect TextMessageContentBodyLayoutItem::lastLineFreeSpace() const
{
    const QRect line = m_widget->lastLineGeometry();
    const int width = m_widget->width();
    const int height = m_widget->height();
    // For a body of 300 by 60 whose last line starts at y 40 and is 120 wide, the result runs from
    // (120, 40) to (299, 59). A line that fills the width gives a rectangle of zero width.
    return QRect(QPoint(qMin(line.right() + 1, width), qMin(line.top(), height)), QPoint(width - 1, height - 1));
}

bool TextMessageContentBodyLayoutItem::isSingleLineDocument(const TextDocumentWidget *widget)
{
    const QTextDocument *document = widget->document();
    // Counts lines at the widget's present width, so callers resize it first. A missing or empty
    // document counts as a single line.
    return !document || document->isEmpty() || widget->measurementAtOwnWidth().lineCount <= 1;
}

QSize TextMessageContentBodyLayoutItem::sizeHint() const
{
    if (m_sizeHintData.size.width() >= 0 && m_sizeHintData.size.height() >= 0)
        return m_sizeHintData.size;
    m_sizeHintData.size = m_widget->sizeHint();
    // The free space belongs to the size just replaced, so it has to be measured again.
    m_isSizeHintFreeSpaceKnown = false;
    return m_sizeHintData.size;
}

const TextMessageContentBodyLayoutItem::LayoutData &TextMessageContentBodyLayoutItem::sizeHintData() const
{
    // The last line at the natural width needs a layout at that width: only when asked.
    const QSize hint = sizeHint();
    if (!m_isSizeHintFreeSpaceKnown) {
        const QSize oldSize = m_widget->size();
        ensureWidgetSize(hint);
        m_sizeHintData.freeSpace = lastLineFreeSpace();
        m_sizeHintData.isSingleLine = isSingleLineDocument(m_widget);
        // The measuring resize must be undone: the widget's real geometry is set by the layout,
        // not by a size query.
        ensureWidgetSize(oldSize);
        m_isSizeHintFreeSpaceKnown = true;
    }
    return m_sizeHintData;
}

const TextMessageContentBodyLayoutItem::LayoutData *TextMessageContentBodyLayoutItem::findCached(int width) const
{
    for (const LayoutData &data : m_heightForWidthCache) {
        // Unused entries hold -1, and so does a width whose height came back negative; neither
        // counts as found.
        if (data.size.width() == width && data.size.height() >= 0)
            return &data;
    }
    return nullptr;
}

int TextMessageContentBodyLayoutItem::heightForWidth(int width) const
{
    const QSize natural = sizeHint();
    // With more room than the text needs it wraps no further, so no layout or cache entry is spent
    // on it.
    if (width >= natural.width())
        return natural.height();
    if (const LayoutData *cached = findCached(width))
        return cached->size.height();
    // Moves the entries back by one and drops the last. Order is by insertion, since a hit does
    // not move its entry: after 200, 210, 220, 230 and 240, asking for 250 drops 200.
    for (int i = int(m_heightForWidthCache.size()) - 1; i > 0; --i)
        m_heightForWidthCache[i] = m_heightForWidthCache[i - 1];
    LayoutData &data = m_heightForWidthCache[0];
    const int height = m_widget->heightForWidth(width);
    const QSize oldSize = m_widget->size();
    ensureWidgetSize(QSize(width, height));
    data.size = QSize(width, height);
    data.freeSpace = lastLineFreeSpace();
    data.isSingleLine = isSingleLineDocument(m_widget);
    ensureWidgetSize(oldSize);
    return height;
}

int TextMessageContentBodyLayoutItem::minimumHeightForWidth(int width) const
{
    return heightForWidth(width);
}

void TextMessageContentBodyLayoutItem::invalidate()
{
    QWidgetItemV2::invalidate();
    // The base class clears just its own cache; without these resets, sizes of the old text or
    // font would survive.
    m_sizeHintData = LayoutData();
    m_isSizeHintFreeSpaceKnown = false;
    m_heightForWidthCache.fill(LayoutData());
}

TextMessageContentBodyLayoutItem::LayoutData TextMessageContentBodyLayoutItem::layoutDataForSizeHint() const
{
    return sizeHintData();
}

TextMessageContentBodyLayoutItem::LayoutData TextMessageContentBodyLayoutItem::layoutDataForHeightForWidth(int width) const
{
    const QSize natural = sizeHint();
    if (width >= natural.width())
        return sizeHintData();
    // Called for its side effect of filling the cache. The entry is returned as a copy, because a
    // later miss shifts the array.
    heightForWidth(width);
    if (const LayoutData *cached = findCached(width))
        return *cached;
    qCritical() << "Layout data for width" << width << "was not found";
    return sizeHintData();
}

} // namespace text_message_widget_impl
