/*
 * Stacks the parts of a message bubble in one column and lets the time and read mark share the
 * last line of body text when there is room. The constructor wraps the bubble's existing widgets
 * in layout items, any of which may be absent, and puts the reactions, time label and read
 * indicator in one nested row. Size queries go through sizeHint and heightForWidth, and
 * setGeometry then places the parts with the same gaps, so a change to spacing or order has to be
 * made in all three. A changed document or a loaded web resource drops the cached sizes, so that
 * the next query measures again.
 */
#include "impl/bubble_widget/TextMessageBubbleLayout.h"

#include "TextMessagePriority.h"
#include "TextMessageProperties.h"
#include "WebResourceCache.h"
#include "dpi/DpiInfo.h"
#include "impl/Util.h"
#include "impl/bubble_widget/AttachmentsWidget.h"
#include "impl/bubble_widget/ClickableTextMessageQuoteWidget.h"
#include "impl/bubble_widget/OpenDiscussionWidget.h"
#include "impl/bubble_widget/ReactionsWidget.h"
#include "impl/bubble_widget/TextMessageBubble.h"
#include "impl/bubble_widget/TextMessageContentBodyLayoutItem.h"
#include "impl/bubble_widget/TextMessageContentBodyWidget.h"
#include "impl/bubble_widget/TextMessageContentTitleWidget.h"
#include "impl/bubble_widget/TextMessageReadIndicator.h"
#include "impl/bubble_widget/TextMessageTimeLabel.h"
#include "widgets/layout/MWidgetLayoutItem.h"

#include <QBoxLayout>
#include <QDebug>
#include <QFontMetrics>
#include <QTextDocument>

#include <cmath>

namespace text_message_widget_impl {

namespace {

// A missing widget gives a null item, which leaves its slot empty. The item does not own the
// widget.
QLayoutItem *widgetItem(QWidget *widget)
{
    return widget ? new QWidgetItemV2(widget) : nullptr;
}

} // namespace

TextMessageBubbleLayout::TextMessageBubbleLayout(TextMessageBubble *bubble)
    : QLayout(bubble)
    , m_bubble(bubble)
{
    setSpacing(0);
    TextMessageContentBodyWidget *body = m_bubble->bodyWidget();
    // Connected even when the body has no document yet, so one that is set later is still picked
    // up.
    if (body)
        connect(body, &TextMessageContentBodyWidget::documentChanged, this,
                &TextMessageBubbleLayout::onMessageDocumentChanged);
    connect(Util::webResourceCache(), &WebResourceCache::webResourceLoaded, this,
            &TextMessageBubbleLayout::onWebResourceLoaded);

    const DpiInfo dpiInfo(m_bubble);
    QMargins margins(dpiInfo.dipToLogicalX(2), dpiInfo.dipToLogicalY(1), dpiInfo.dipToLogicalX(2),
                     dpiInfo.dipToLogicalY(1));
    // Copied before the priority widening below, because the top inset of the attachments is
    // worked out from the unwidened margins.
    const QMargins plainMargins = margins;
    // Any priority other than Normal widens one side by 5 units: the left for the user's own
    // messages, the right for others. At a scale of 1 an own message gets a left margin of 7
    // instead of 2.
    if (Util::textMessage(m_bubble->needs()).properties().priority() != TextMessagePriority::Normal) {
        if (Util::isMyMessage(m_bubble->needs()))
            margins.setLeft(margins.left() + dpiInfo.dipToLogicalX(5));
        else
            margins.setRight(margins.right() + dpiInfo.dipToLogicalX(5));
    }
    setContentsMargins(margins);

    m_titleItem = widgetItem(m_bubble->titleWidget());
    m_quoteItem = widgetItem(m_bubble->quoteWidget());
    if (body)
        m_bodyItem = new TextMessageContentBodyLayoutItem(body);
    // The document's inner margin, rounded down to whole pixels. The attachments and the status
    // row are indented by it to line up with the body text; without a document it is 0.
    const int u = body && body->document() ? int(std::floor(body->document()->documentMargin())) : 0;

    if (m_bubble->attachmentsWidget()) {
        int top = 0;
        // With nothing above them, the attachments get a top inset that makes their distance from
        // the top edge equal to the one from the side. With margins 2 and 1 and a document margin
        // of 4, top is 2 + 4 - 1 = 5, so both distances are 6.
        if (isItemEmpty(m_titleItem) && isItemEmpty(m_quoteItem) && isItemEmpty(m_bodyItem))
            top = plainMargins.left() + u - plainMargins.top();
        m_attachmentsItem = new MWidgetLayoutItem(m_bubble->attachmentsWidget(),
                                                  QMargins(u, top, u, dpiInfo.dipToLogicalY(2)), QPoint(0, 0),
                                                  Qt::Alignment());
    }

    m_statusRowItem = new QHBoxLayout();
    m_statusRowItem->setContentsMargins(u, 0, 0, dpiInfo.dipToLogicalY(1));
    m_statusRowItem->setSpacing(dpiInfo.dipToLogicalX(10));
    if (m_bubble->reactionsWidget())
        m_statusRowItem->addWidget(m_bubble->reactionsWidget(), 1, Qt::AlignLeft | Qt::AlignBottom);
    auto *timeBox = new QHBoxLayout();
    timeBox->setSizeConstraint(QLayout::SetFixedSize);
    timeBox->setContentsMargins(0, 0, dpiInfo.dipToLogicalX(2), 0);
    timeBox->setSpacing(dpiInfo.dipToLogicalX(4));
    if (m_bubble->timeLabel())
        timeBox->addWidget(m_bubble->timeLabel(), 0, Qt::AlignBottom);
    if (m_bubble->readIndicator())
        timeBox->addWidget(m_bubble->readIndicator(), 0, Qt::AlignBottom);
    m_statusRowItem->addLayout(timeBox, 0);
    m_statusRowItem->setAlignment(timeBox, Qt::AlignRight | Qt::AlignBottom);
    // The row has to become a child of this layout explicitly, since addItem refuses items.
    addChildLayout(m_statusRowItem);

    m_toolBarItem = widgetItem(m_bubble->toolBar());
    m_discussionItem = widgetItem(m_bubble->openDiscussionWidget());
    // Runs last, when the items exist, to connect to the document the body already has.
    if (body)
        onMessageDocumentChanged();
}

// A QLayout subclass has to delete its own items. Slots emptied by takeAt are null, so an item
// handed out there is not deleted twice.
TextMessageBubbleLayout::~TextMessageBubbleLayout()
{
    delete m_discussionItem;
    delete m_toolBarItem;
    delete m_statusRowItem;
    delete m_attachmentsItem;
    delete m_bodyItem;
    delete m_quoteItem;
    delete m_titleItem;
}

int TextMessageBubbleLayout::spacingBetweenBodyTextAndTimeStatus() const
{
    return DpiInfo(m_bubble).dipToLogicalX(4);
}

int TextMessageBubbleLayout::vSpacing() const
{
    return DpiInfo(m_bubble).dipToLogicalY(5);
}

// A hidden widget's item also counts as empty, so it takes up neither height nor the gap before
// it.
bool TextMessageBubbleLayout::isItemEmpty(const QLayoutItem *item)
{
    return !item || item->isEmpty();
}

// The item must not be null; callers test it with isItemEmpty or a null check first.
int TextMessageBubbleLayout::itemHeightForWidth(const QLayoutItem *item, int width)
{
    return item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
}

// Box layouts cache their size hints, so nested ones are cleared before the layout that contains
// them.
void TextMessageBubbleLayout::invalidateLayoutsRecursive(QLayout *layout)
{
    for (int i = layout->count() - 1; i >= 0; --i) {
        if (QLayout *child = layout->itemAt(i)->layout())
            invalidateLayoutsRecursive(child);
    }
    layout->invalidate();
}

QLayoutItem *TextMessageBubbleLayout::slot(Slot slot) const
{
    switch (slot) {
    case Title:
        return m_titleItem;
    case Quote:
        return m_quoteItem;
    case Body:
        return m_bodyItem;
    case Attachments:
        return m_attachmentsItem;
    case StatusRow:
        return m_statusRowItem;
    case ToolBar:
        return m_toolBarItem;
    case Discussion:
        return m_discussionItem;
    case SlotCount:
        break;
    }
    return nullptr;
}

void TextMessageBubbleLayout::invalidate()
{
    QLayout::invalidate();
    // The setSpacing and setContentsMargins calls in the constructor already lead here before the
    // row is created, hence the null check.
    if (m_statusRowItem)
        invalidateLayoutsRecursive(m_statusRowItem);
}

// The set of slots is fixed. The caller has passed on ownership, so the refused item is deleted
// rather than leaked.
void TextMessageBubbleLayout::addItem(QLayoutItem *item)
{
    qCritical() << "Adding items is not supported";
    delete item;
}

// Index counts only the filled slots, in slot order. If the first two slots are empty, index 0 is
// the item in the third. Null past the end is what ends Qt's own loops over a layout.
QLayoutItem *TextMessageBubbleLayout::itemAt(int index) const
{
    int i = 0;
    for (int s = 0; s < SlotCount; ++s) {
        if (QLayoutItem *item = slot(Slot(s))) {
            if (i == index)
                return item;
            ++i;
        }
    }
    return nullptr;
}

// Clears the matching slot and passes ownership to the caller. Qt calls this when a child widget
// goes away, so any slot may become null during the bubble's life. Later items move down by one
// index.
QLayoutItem *TextMessageBubbleLayout::takeAt(int index)
{
    QLayoutItem *item = itemAt(index);
    if (!item)
        return nullptr;
    if (item == m_titleItem)
        m_titleItem = nullptr;
    else if (item == m_quoteItem)
        m_quoteItem = nullptr;
    else if (item == m_bodyItem)
        m_bodyItem = nullptr;
    else if (item == m_attachmentsItem)
        m_attachmentsItem = nullptr;
    else if (item == m_statusRowItem)
        m_statusRowItem = nullptr;
    else if (item == m_toolBarItem)
        m_toolBarItem = nullptr;
    else if (item == m_discussionItem)
        m_discussionItem = nullptr;
    return item;
}

int TextMessageBubbleLayout::count() const
{
    int n = 0;
    for (int s = 0; s < SlotCount; ++s)
        n += slot(Slot(s)) ? 1 : 0;
    return n;
}

// Stays false even if every part is hidden, so the bubble's layout is not skipped as empty.
bool TextMessageBubbleLayout::isEmpty() const
{
    return false;
}

bool TextMessageBubbleLayout::hasHeightForWidth() const
{
    return true;
}

int TextMessageBubbleLayout::minimumHeightForWidth(int width) const
{
    return heightForWidth(width);
}

// The row can move up beside the text only if the body is directly above it, so attachments rule
// it out. A reactions widget does too, as it takes the left part of the row.
bool TextMessageBubbleLayout::mayShareLastLine() const
{
    return !isItemEmpty(m_bodyItem) && isItemEmpty(m_attachmentsItem) && !m_bubble->reactionsWidget();
}

// The blank space in the time font between the ascent and the top of the capitals. With an ascent
// of 12 and a cap height of 9 this is 3, the amount by which the row may slide up under the body
// without its capitals reaching the text.
int TextMessageBubbleLayout::timeFontRaise() const
{
    const QFontMetrics metrics(m_bubble->timeLabel() ? m_bubble->timeLabel()->font() : m_bubble->font());
    return metrics.ascent() - int(std::round(metrics.capHeight()));
}

// Height the status row adds below the body at this content width: all of it, all but the font
// raise, or only what sticks out above the last text line.
int TextMessageBubbleLayout::statusRowExtraHeight(int contentWidth) const
{
    if (!m_statusRowItem)
        return 0;
    const int rowHeight = itemHeightForWidth(m_statusRowItem, contentWidth);
    if (!mayShareLastLine())
        return rowHeight;
    const TextMessageContentBodyLayoutItem::LayoutData data = m_bodyItem->layoutDataForHeightForWidth(contentWidth);
    int free = data.freeSpace.width();
    // A single line can also use the width the text leaves over. For content width 300, text width
    // 200 and free space 10, free becomes 110; a row 60 wide with a gap of 4 needs 64 and fits.
    if (data.isSingleLine)
        free += contentWidth - data.size.width();
    // No room beside the text, so the row goes below it, pulled up by the blank top of its font.
    if (m_statusRowItem->sizeHint().width() + spacingBetweenBodyTextAndTimeStatus() > free)
        return rowHeight - timeFontRaise();
    // The row shares the last line and adds only its excess: a row of 18 on a line of 16 adds 2, a
    // lower one adds nothing.
    const int lineHeight = data.freeSpace.height();
    return rowHeight > lineHeight ? rowHeight - lineHeight : 0;
}

// Adds up the parts from top to bottom, with a gap only where something precedes. Title 20, gap 5,
// body 40, status excess 2 and margins 1 + 1 give 69.
int TextMessageBubbleLayout::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const int c = width - margins.left() - margins.right();
    // No width is left for content, so the items are not asked; one line of the bubble's font
    // stands in for them.
    if (c <= 0)
        return margins.top() + margins.bottom() + QFontMetrics(m_bubble->font()).height();
    const int s = vSpacing();
    const bool hasTitle = !isItemEmpty(m_titleItem);
    const bool hasQuote = !isItemEmpty(m_quoteItem);
    const bool hasBody = !isItemEmpty(m_bodyItem);
    int h = 0;
    if (hasTitle)
        h = itemHeightForWidth(m_titleItem, c);
    if (hasQuote)
        h += (hasTitle ? s : 0) + itemHeightForWidth(m_quoteItem, c);
    if (hasBody)
        h += (hasTitle || hasQuote ? s : 0) + itemHeightForWidth(m_bodyItem, c);
    // Attachments sit closer to what is above them, at half the gap in integer division: 5 becomes
    // 2.
    if (!isItemEmpty(m_attachmentsItem))
        h += (hasTitle || hasQuote || hasBody ? s / 2 : 0) + itemHeightForWidth(m_attachmentsItem, c);
    h += statusRowExtraHeight(c);
    if (!isItemEmpty(m_toolBarItem))
        h += s + itemHeightForWidth(m_toolBarItem, c);
    if (!isItemEmpty(m_discussionItem))
        h += s + itemHeightForWidth(m_discussionItem, c);
    return h + margins.top() + margins.bottom();
}

QSize TextMessageBubbleLayout::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const int s = vSpacing();
    const int g = spacingBetweenBodyTextAndTimeStatus();
    const bool hasTitle = !isItemEmpty(m_titleItem);
    const bool hasQuote = !isItemEmpty(m_quoteItem);
    const bool hasBody = !isItemEmpty(m_bodyItem);
    int w = 0;
    int h = 0;
    // Widens the hint to the widest part so far and stacks the height, including the gap before
    // the part.
    const auto add = [&](const QLayoutItem *item, int spacing) {
        const QSize hint = item->sizeHint();
        w = qMax(w, hint.width());
        h += spacing + hint.height();
    };
    if (hasTitle)
        add(m_titleItem, 0);
    if (hasQuote)
        add(m_quoteItem, hasTitle ? s : 0);
    if (hasBody)
        add(m_bodyItem, hasTitle || hasQuote ? s : 0);
    if (!isItemEmpty(m_attachmentsItem))
        add(m_attachmentsItem, hasTitle || hasQuote || hasBody ? s / 2 : 0);
    if (m_statusRowItem) {
        const QSize status = m_statusRowItem->sizeHint();
        if (mayShareLastLine()) {
            const TextMessageContentBodyLayoutItem::LayoutData data = m_bodyItem->layoutDataForSizeHint();
            // A one-line message asks for enough width to keep the time beside the text: 120 of
            // text, a gap of 4 and a row of 60 give 184.
            if (data.isSingleLine) {
                w = qMax(w, data.size.width() + g + status.width());
            } else if (status.width() + g > data.freeSpace.width()) {
                w = qMax(w, status.width());
                h += status.height() - timeFontRaise();
            } else {
                const int lineHeight = data.freeSpace.height();
                if (status.height() > lineHeight)
                    h += status.height() - lineHeight;
            }
        } else {
            w = qMax(w, status.width());
            h += status.height();
        }
    }
    if (!isItemEmpty(m_toolBarItem))
        add(m_toolBarItem, s);
    if (!isItemEmpty(m_discussionItem))
        add(m_discussionItem, s);
    return QSize(qMax(0, w) + margins.left() + margins.right(), h + margins.top() + margins.bottom());
}

// Places title, quote, body and attachments downwards from the top, then discussion, tool bar and
// status row upwards from the bottom. Anchoring the row to the bottom is what makes it overlap the
// last text line: heightForWidth reserved less than its full height there.
void TextMessageBubbleLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QMargins margins = contentsMargins();
    const int x = rect.x() + margins.left();
    int y = rect.y() + margins.top();
    const int c = rect.width() - margins.left() - margins.right();
    if (c <= 0)
        return;
    const int s = vSpacing();
    const bool hasTitle = !isItemEmpty(m_titleItem);
    const bool hasQuote = !isItemEmpty(m_quoteItem);
    const bool hasBody = !isItemEmpty(m_bodyItem);
    if (hasTitle) {
        const int h = itemHeightForWidth(m_titleItem, c);
        m_titleItem->setGeometry(QRect(x, y, c, h));
        y += h;
    }
    if (hasQuote) {
        y += hasTitle ? s : 0;
        const int h = itemHeightForWidth(m_quoteItem, c);
        m_quoteItem->setGeometry(QRect(x, y, c, h));
        y += h;
    }
    if (hasBody) {
        y += hasTitle || hasQuote ? s : 0;
        // The body gets no more than its preferred width, even in a wider bubble.
        const int w = qMin(m_bodyItem->sizeHint().width(), c);
        const int h = itemHeightForWidth(m_bodyItem, w);
        m_bodyItem->setGeometry(QRect(x, y, w, h));
        y += h;
    }
    if (!isItemEmpty(m_attachmentsItem)) {
        y += hasTitle || hasQuote || hasBody ? s / 2 : 0;
        const int h = itemHeightForWidth(m_attachmentsItem, c);
        m_attachmentsItem->setGeometry(QRect(x, y, c, h));
    }
    // QRect::bottom is y + height - 1, so 1 is added to get the real edge. A rect at 0 with height
    // 100 and a bottom margin of 1 gives b = 99.
    int b = rect.bottom() + 1 - margins.bottom();
    // The discussion comes first because it is the lowest. Each part placed moves b up by its
    // height and a gap; if both are empty, the status row rests on the bottom margin.
    for (QLayoutItem *item : {static_cast<QLayoutItem *>(m_discussionItem), static_cast<QLayoutItem *>(m_toolBarItem)}) {
        if (isItemEmpty(item))
            continue;
        const int h = itemHeightForWidth(item, c);
        item->setGeometry(QRect(x, b - h, c, h));
        b -= h + s;
    }
    if (m_statusRowItem) {
        const int h = itemHeightForWidth(m_statusRowItem, c);
        m_statusRowItem->setGeometry(QRect(x, b - h, c, h));
    }
}

void TextMessageBubbleLayout::onMessageDocumentChanged()
{
    TextMessageContentBodyWidget *body = m_bubble->bodyWidget();
    if (!body || !body->document())
        return;
    // The unique connection keeps a document that is announced again from triggering the slot
    // twice per change.
    connect(body->document(), &QTextDocument::contentsChanged, this,
            &TextMessageBubbleLayout::onMessageDocumentContentsChanged, Qt::UniqueConnection);
    onMessageDocumentContentsChanged();
}

void TextMessageBubbleLayout::onMessageDocumentContentsChanged()
{
    // The body item is invalidated along with the layout, since the status row's place depends on
    // the line data it reports.
    if (m_bodyItem)
        m_bodyItem->invalidate();
    invalidate();
}

// Ignores loads that were not for this bubble's body. A loaded resource can change the size of the
// text without any edit to the document, so it is handled like a content change.
void TextMessageBubbleLayout::onWebResourceLoaded(const QUrl &, const QByteArray &, const QList<QObject *> &needies)
{
    if (m_bubble->bodyWidget() && needies.contains(m_bubble->bodyWidget()))
        onMessageDocumentContentsChanged();
}

} // namespace text_message_widget_impl
