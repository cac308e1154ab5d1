/*
 * Keeps the items for one room, or for one message and its children: messages in ascending id
 * order, with a date bar above each run from the same local day. The list is built in bulk from
 * the engine's discussion chart and then updated item by item from engine events, with a signal
 * for each change. Index lookups rely on the id order, so insertions have to keep it. Item heights
 * can change once widgets enter the view, which is why several scrolling methods repeat or recheck
 * their target.
 */
#include "impl/text_message_stack_view/TextMessageStackView.h"

#include "DiscussionChart.h"
#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "TextMessageWidget.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "impl/AnimatedWidgetHighlighter.h"
#include "impl/TextMessagePaneImpl.h"
#include "impl/text_message_stack_view/DateBarStackViewItem.h"
#include "impl/text_message_stack_view/MouseEventsHandler.h"
#include "impl/text_message_stack_view/TextMessageWidgetStackViewItem.h"
#include "widgets/common/MScrollBar.h"

#include <QDateTime>
#include <QPointer>

#include <algorithm>
#include <climits>
#include <typeinfo>

namespace text_message_pane_impl {

namespace {

// A created message with its index in the pane's sorted id list, which decides where it is
// inserted.
struct MappedValue
{
    qint64 position;
    TextMessage textMessage;
};

TextMessageWidgetStackViewItem *messageItem(PileWidgetItem *item)
{
    return dynamic_cast<TextMessageWidgetStackViewItem *>(item);
}

DateBarStackViewItem *dateBarItem(PileWidgetItem *item)
{
    return dynamic_cast<DateBarStackViewItem *>(item);
}

// The position of the id in the ascending list, or -1.
qint64 positionOf(const FlatSet<long long> &ids, qint64 id)
{
    const auto it = std::lower_bound(ids.begin(), ids.end(), id);
    return it != ids.end() && *it == id ? it - ids.begin() : -1;
}

} // namespace

TextMessageStackView::TextMessageStackView(TextMessagePaneImpl *pane, QWidget *parent)
    : PileWidget(parent)
    , m_pane(pane)
{
    setMinimumWidth(320);
    const DpiInfo dpi(this);
    viewport()->setFocusPolicy(Qt::StrongFocus);
    viewport()->setContentsMargins(0, 0, dpi.dipToLogicalX(4), dpi.dipToLogicalY(6));
    setFocusProxy(viewport());
    m_mouseEventsHandler = new MouseEventsHandler(this);
}

TextMessageStackView::~TextMessageStackView()
{
    // Listeners must not get signals from the clearing below while the view is being destroyed.
    blockSignals(true);
    clear();
    // Deleted by hand while the view is still whole: the handler's destructor calls viewport() on
    // it, and the automatic deletion of children would come only after the PileWidget part is
    // gone.
    delete m_mouseEventsHandler;
}

qint64 TextMessageStackView::roomId() const
{
    return m_pane->roomId();
}

void TextMessageStackView::init()
{
    // The unique connection keeps a repeated call from handling each event twice.
    connect(m_pane->viewContext()->model()->engine(), &Engine::engineEvent, this,
            &TextMessageStackView::onEngineEvent, Qt::UniqueConnection);
    initItems();
    emit itemsInserted(0, itemCount());
}

FlatSet<long long> TextMessageStackView::textMessageIds() const
{
    return textMessageIds(
        m_pane->viewContext()->model()->engine()->textMessageEngine()->discussionChartByRoomId(roomId()));
}

FlatSet<long long> TextMessageStackView::textMessageIds(const DiscussionChart &chart) const
{
    const qint64 parentId = m_pane->parentTextMessageId();
    if (parentId == -1)
        return chart.topLevelTextMessageIds();
    // A thread includes its parent: parent 50 with children 51 and 57 gives 50, 51, 57.
    FlatSet<long long> ids = chart.childrenTextMessageIds(parentId);
    ids.insert(parentId);
    return ids;
}

// Leaves the signals to its callers: init() reports one insertion of the whole list, resetItems()
// a reset.
void TextMessageStackView::initItems()
{
    // Held by value for the whole method, since the map below can refer into it.
    const DiscussionChart chart =
        m_pane->viewContext()->model()->engine()->textMessageEngine()->discussionChartByRoomId(roomId());
    const DiscussionChart::CreatedUtcMillisMap &created = chart.textMessageIdToCreatedUtcMillisMap();
    const FlatSet<long long> ids = textMessageIds(chart);
    QList<PileWidgetItem *> items;
    items.reserve(ids.size() + ids.size() / 8 + 1);
    QDate day;
    // The local day's bounds in UTC milliseconds: most messages fall in the day of the one
    // before, which spares a time zone conversion per message.
    qint64 dayStart = 0;
    qint64 dayEnd = 0;
    for (const long long id : ids) {
        // A message with no known creation time counts as 0 and falls on the day of the epoch.
        const qint64 millis = created.value(id, 0);
        if (millis < dayStart || millis >= dayEnd || !day.isValid()) {
            const QDate date = dayOfMillis(millis);
            // The bounds are the starts of two days and not a start plus 24 hours, since a day
            // with a clock change can be 23 or 25 hours long.
            dayStart = date.startOfDay().toMSecsSinceEpoch();
            dayEnd = date.addDays(1).startOfDay().toMSecsSinceEpoch();
            // Bars follow the changes of day in id order, so a day that comes back after another
            // one gets a second bar.
            if (date != day) {
                items.append(new DateBarStackViewItem(date, this));
                day = date;
            }
        }
        items.append(new TextMessageWidgetStackViewItem(id, m_pane, this));
    }
    appendItems(items);
}

void TextMessageStackView::resetItems()
{
    clear();
    initItems();
    emit itemsResetted();
}

TextMessage TextMessageStackView::textMessage(qint64 textMessageId) const
{
    return m_pane->viewContext()->model()->engine()->textMessageEngine()->findTextMessageByTextMessageId(
        textMessageId);
}

QDate TextMessageStackView::dayOfMillis(qint64 createdUtcMillis)
{
    return QDateTime::fromMSecsSinceEpoch(createdUtcMillis).date();
}

QDate TextMessageStackView::dayOf(const TextMessage &textMessage)
{
    return dayOfMillis(textMessage.createdUtcMillis());
}

void TextMessageStackView::insertDateBar(int index, const QDate &date)
{
    insertItem(index, new DateBarStackViewItem(date, this));
    emit itemsInserted(index, 1);
}

void TextMessageStackView::insertMessageItem(int index, qint64 textMessageId)
{
    insertItem(index, new TextMessageWidgetStackViewItem(textMessageId, m_pane, this));
    emit itemsInserted(index, 1);
}

void TextMessageStackView::removeItemAtIndex(int index)
{
    removeItemAt(index);
    emit itemRemoved(index);
}

// Keeps a date bar at index 0. If the first bar has the message's day, the message goes right
// below it; otherwise a new bar goes on top. A message of May 2 put before a May 3 bar gives May
// 2, message, May 3.
void TextMessageStackView::prependTextMessage(const TextMessage &textMessage)
{
    QDate reference;
    if (itemCount() > 0) {
        if (const DateBarStackViewItem *bar = dateBarItem(itemAt(0)))
            reference = bar->date();
        else
            qCritical("First item is not DateBarStackViewItem");
    }
    const QDate day = dayOf(textMessage);
    if (!reference.isValid() || reference != day)
        insertDateBar(0, day);
    insertMessageItem(1, textMessage.textMessageId());
}

// Adds a bar only when the day differs from that of the last item, be it a message or a bar. In an
// empty list the reference stays invalid, which also forces a bar.
void TextMessageStackView::appendTextMessage(const TextMessage &textMessage)
{
    QDate reference;
    if (itemCount() > 0) {
        PileWidgetItem *last = itemAt(itemCount() - 1);
        if (!last) {
            qCritical("Null StackViewItem found");
        } else if (const TextMessageWidgetStackViewItem *item = messageItem(last)) {
            // The parameter hides the method of the same name, hence the explicit this.
            reference = dayOf(this->textMessage(item->textMessageId()));
        } else if (const DateBarStackViewItem *bar = dateBarItem(last)) {
            reference = bar->date();
        } else {
            qCritical("Unknown StackViewItem: %s", typeid(*last).name());
        }
    }
    const QDate day = dayOf(textMessage);
    if (!reference.isValid() || reference != day)
        insertDateBar(itemCount(), day);
    insertMessageItem(itemCount(), textMessage.textMessageId());
}

void TextMessageStackView::insertTextMessage(qint64 previousTextMessageId, const TextMessage &textMessage)
{
    if (previousTextMessageId <= 0) {
        if (itemCount() == 1)
            prependTextMessage(textMessage);
        else
            appendTextMessage(textMessage);
        return;
    }
    int previousIndex = indexOfTextMessageItem(previousTextMessageId);
    if (previousIndex == -1) {
        qCritical("Previous text message item not found by id %lld. Trying to insert after the first item with "
                  "lower id. Text messages sequence might be broken.",
                  previousTextMessageId);
        // Searches from the end for the nearest message with a lower id, so that the ids stay
        // ascending. Index 0 is left out because it holds a date bar.
        int found = -1;
        for (int i = itemCount() - 1; i > 0; --i) {
            const TextMessageWidgetStackViewItem *item = messageItem(itemAt(i));
            if (item && item->textMessageId() < previousTextMessageId) {
                found = i;
                // The day comparison below must use the message that really comes before the new
                // one.
                previousTextMessageId = item->textMessageId();
                break;
            }
        }
        if (found <= 0) {
            prependTextMessage(textMessage);
            return;
        }
        if (found == itemCount() - 1) {
            appendTextMessage(textMessage);
            return;
        }
        previousIndex = found;
    }

    const QDate reference = dayOf(this->textMessage(previousTextMessageId));
    const QDate day = dayOf(textMessage);
    int index = previousIndex + 1;
    if (!reference.isValid() || reference != day) {
        insertDateBar(index, day);
        ++index;
    }
    insertMessageItem(index, textMessage.textMessageId());

    if (index + 1 >= itemCount())
        return;
    PileWidgetItem *next = itemAt(index + 1);
    if (const DateBarStackViewItem *bar = dateBarItem(next)) {
        // The new message now opens this day under a bar of its own, so the old bar is dropped.
        // Inserting 11 of May 2 between 10 of May 1 and the May 2 bar above 12 gives 10, May 2,
        // 11, 12.
        if (bar->date() == day)
            removeItemAtIndex(index + 1);
    } else if (const TextMessageWidgetStackViewItem *item = messageItem(next)) {
        const QDate nextDay = dayOf(this->textMessage(item->textMessageId()));
        // The message has split a run of one day, so the rest of the run needs a bar again: 11 of
        // May 2 put between 10 and 12 of May 1 leaves a new May 1 bar above 12.
        if (nextDay != day)
            insertDateBar(index + 1, nextDay);
    } else {
        qCritical("item is not of TextMessageWidgetStackViewItem type");
    }
}

bool TextMessageStackView::deleteTextMessage(qint64 textMessageId)
{
    const int index = indexOfTextMessageItem(textMessageId);
    if (index == -1)
        return false;
    removeItemAtIndex(index);
    // After the removal, index is that of the item that followed. A bar with nothing or another
    // bar behind it has lost its last message and goes too.
    if (index > 0 && dateBarItem(itemAt(index - 1)) && (index >= itemCount() || dateBarItem(itemAt(index))))
        removeItemAtIndex(index - 1);
    return true;
}

// Binary search over ascending message ids. Date bars have no id, so a probe moves on to the next
// message before it compares. In the list bar, 10, bar, 15, a search for 10 probes index 2,
// compares 15 at index 3, and then finds 10 at index 1.
int TextMessageStackView::indexOfTextMessageItem(qint64 textMessageId) const
{
    int low = 0;
    int high = itemCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        int i = middle;
        const TextMessageWidgetStackViewItem *item = nullptr;
        for (; i < high; ++i) {
            item = messageItem(itemAt(i));
            if (item)
                break;
        }
        if (!item) {
            // From the middle up there are only bars, so the search goes on below it.
            high = middle;
            continue;
        }
        if (item->textMessageId() > textMessageId)
            high = middle;
        else if (item->textMessageId() < textMessageId)
            low = i + 1;
        else
            return i;
    }
    return -1;
}

void TextMessageStackView::onEngineEvent(const EngineEvent &event)
{
    switch (event.type()) {
    case EngineEventType::TextMessagesCreated:
        handle(static_cast<const TextMessagesCreatedEngineEvent &>(event));
        break;
    case EngineEventType::TextMessageDeleted:
        handle(static_cast<const TextMessageDeletedEngineEvent &>(event));
        break;
    default:
        break;
    }
}

void TextMessageStackView::handle(const TextMessagesCreatedEngineEvent &event)
{
    const FlatSet<long long> ids = textMessageIds();
    // Read before any change, because insertions move the end; a reader further up is not pulled
    // down.
    const bool wasAtBottom = isAtBottom();
    const qint64 parentId = m_pane->parentTextMessageId();

    QList<MappedValue> mapped;
    for (const TextMessage &message : event.textMessages()) {
        if (message.roomId() != roomId())
            continue;
        const qint64 position = positionOf(ids, message.textMessageId());
        if (position == -1) {
            // Comments are rightly absent from a room's list, as are outside messages from a
            // thread's; only a message that should be listed is reported.
            const bool belongs = parentId == -1
                ? !message.isComment()
                : message.textMessageId() == parentId || message.parentTextMessageId() == parentId;
            if (belongs)
                qCritical("Created message id not found in list of message ids");
            continue;
        }
        // A message the list already shows (created again by a sync) keeps its one item.
        if (indexOfTextMessageItem(message.textMessageId()) != -1)
            continue;
        mapped.append(MappedValue{position, message});
    }
    if (mapped.isEmpty())
        return;

    // Becomes the position of the last shown message that is still in the id list. Items behind
    // it, such as a leftover date bar, are removed on the way, and walking backwards keeps the
    // remaining indexes valid. With no such message it stays -1, so the first new one is appended.
    qint64 lastShown = -1;
    for (int i = itemCount() - 1; i >= 0; --i) {
        if (const TextMessageWidgetStackViewItem *item = messageItem(itemAt(i))) {
            const qint64 position = positionOf(ids, item->textMessageId());
            if (position != -1) {
                lastShown = position;
                break;
            }
            qCritical("TextMessage item message id not found in room text messages ids list");
        }
        removeItemAtIndex(i);
    }

    for (const MappedValue &value : std::as_const(mapped)) {
        // With ids 10, 12, 15 and 18, of which 10 and 15 are shown, lastShown is 2: 12 at position
        // 1 is inserted after 10, and 18 at position 3 is appended.
        if (value.position > lastShown) {
            appendTextMessage(value.textMessage);
            lastShown = value.position;
        } else if (value.position > 0) {
            insertTextMessage(ids.values().at(value.position - 1), value.textMessage);
        } else {
            prependTextMessage(value.textMessage);
        }
    }
    if (wasAtBottom)
        scrollDown();
}

void TextMessageStackView::handle(const TextMessageDeletedEngineEvent &event)
{
    const TextMessage &message = event.deletedTextMessage();
    if (message.roomId() != roomId())
        return;
    const bool wasAtBottom = isAtBottom();
    if (deleteTextMessage(message.textMessageId()) && wasAtBottom)
        scrollDown();
}

void TextMessageStackView::showTextMessage(qint64 textMessageId, int textPosition, int verticalMargin,
                                           bool isVerticalMarginFixed)
{
    int index = -1;
    for (int i = 0; i < itemCount(); ++i) {
        const TextMessageWidgetStackViewItem *item = messageItem(itemAt(i));
        if (item && item->textMessageId() == textMessageId) {
            index = i;
            break;
        }
    }
    if (index == -1)
        return;
    // INT_MIN asks for the default margin, 50 dip for a whole message and 80 for a text position,
    // and lets a message that already fits stay where it is.
    if (verticalMargin == INT_MIN) {
        verticalMargin = DpiInfo(this).dipToLogicalY(textPosition < 0 ? 50 : 80);
        isVerticalMarginFixed = false;
    }
    ensureItemVisible(index, textPosition, verticalMargin, isVerticalMarginFixed);
    if (QWidget *widget = itemAt(index)->widget())
        new AnimatedWidgetHighlighter(widget);
}

QRect TextMessageStackView::getDisplayRect(int verticalMargin) const
{
    const int width = viewport()->width();
    const int height = viewport()->height();
    // Overlapping margins leave no band, so an empty one in the middle becomes the place to scroll
    // to. Otherwise a height of 600 with margin 50 gives rows 50 to 549.
    if (height < 2 * verticalMargin)
        return QRect(0, height / 2, width, 0);
    return QRect(QPoint(0, verticalMargin), QPoint(width - 1, height - 1 - verticalMargin));
}

void TextMessageStackView::ensureItemVisible(int index, int verticalMargin)
{
    ensureItemVisible(index, -1, verticalMargin, false);
}

void TextMessageStackView::ensureItemVisible(int index, int textPosition, int verticalMargin,
                                             bool isVerticalMarginFixed)
{
    if (index < 0 || index >= itemCount())
        return;
    stopScroller();
    PileWidgetItem *item = itemAt(index);
    if (isVerticalMarginFixed) {
        // Items measured on the way move the target; a few passes settle it.
        for (int pass = 0; pass < 3; ++pass) {
            // An item at 1000 with margin 80 asks for offset 920. Where the list is too short to
            // reach that offset, the pass limit ends the loop.
            setVerticalOffset(item->top() - verticalMargin);
            if (item->top() - verticalOffset() == verticalMargin)
                break;
        }
        return;
    }
    // The item is brought in first, because its widget may exist only once it has entered the
    // viewport, and the text rectangle below needs that widget.
    if (!item->isInViewport())
        setVerticalOffset(item->top());
    const int top = item->top() - verticalOffset();
    const int bottom = top + item->height() - 1;
    const QRect band = getDisplayRect(verticalMargin);
    if (top >= band.top() && bottom <= band.bottom())
        return;
    int target = top;
    // Position 0 and negative ones aim at the top of the message. A later position aims at its own
    // text, and nothing scrolls if that is already inside the band.
    if (textPosition > 0) {
        if (auto *messageWidget = qobject_cast<TextMessageWidget *>(item->widget())) {
            const QRect rect = messageWidget->textRect(textPosition, 1);
            if (rect.width() > 0 || rect.height() > 0) {
                target = messageWidget->mapTo(viewport(), rect.topLeft()).y();
                if (target >= band.top() && target <= band.bottom())
                    return;
            }
        }
    }
    // A target at 700 with a band from 50 scrolls by 650, which puts the target at 50.
    scrollContentsBy(target - band.top());
}

void TextMessageStackView::showAttachment(qint64 textMessageId, qint64 attachmentId)
{
    const int index = indexOfTextMessageItem(textMessageId);
    if (index == -1)
        return;
    stopScroller();
    PileWidgetItem *item = itemAt(index);
    if (!item->isInViewport())
        setVerticalOffset(item->top());
    auto *messageWidget = qobject_cast<TextMessageWidget *>(item->widget());
    if (!messageWidget) {
        qCritical("Message widget is null");
        return;
    }
    // Guarded, since scrolling can lay the list out again and take the widget away; the check
    // before highlighting relies on this pointer turning null.
    QPointer<QWidget> attachment = messageWidget->attachmentWidget(attachmentId);
    if (!attachment) {
        qCritical("Attachment widget is null");
        return;
    }
    const QRect band = getDisplayRect(DpiInfo(this).dipToLogicalY(75));
    const QRect rect(attachment->mapTo(viewport(), QPoint(0, 0)), attachment->size());
    if (!band.contains(rect))
        scrollContentsBy(rect.top() - band.top());
    if (attachment)
        new AnimatedWidgetHighlighter(attachment);
    else
        qWarning("Overscrolled message with attachment");
}

void TextMessageStackView::scrollUp()
{
    setVerticalOffset(0);
}

int TextMessageStackView::scrollDown()
{
    // Widgets that enter the view learn their heights and move the end; a bounded number
    // of passes keeps the GUI thread free, the next layout request finishes the work.
    for (int pass = 0; pass < MaxScrollDownPasses; ++pass) {
        // Aims past the known end and then compares with the end as it is after the move, which
        // may have shifted.
        setVerticalOffset(maxVerticalOffset() + viewport()->height());
        if (verticalOffset() == maxVerticalOffset())
            break;
    }
    return verticalOffset();
}

void TextMessageStackView::viewportLayoutRequestEvent(QEvent *)
{
    if (isAtBottom())
        scrollDown();
    else
        relayoutItems();
}

void TextMessageStackView::viewportResizeEvent(QResizeEvent *event)
{
    // The range is still the old one. A view showing its end keeps the newest message in
    // sight, also one that showed every message (at offset 0, where the pile keeps the top).
    const bool wasAtEnd = verticalScrollBar()->value() == verticalScrollBar()->maximum();
    PileWidget::viewportResizeEvent(event);
    if (wasAtEnd)
        scrollDown();
}

void TextMessageStackView::jumpToDate(const QDate &date)
{
    if (itemCount() == 0)
        return;
    for (int i = 0; i < itemCount(); ++i) {
        const DateBarStackViewItem *bar = dateBarItem(itemAt(i));
        // Takes the first bar on or after the date: with bars for May 1 and May 5, May 3 leads to
        // May 5. A bar already in full sight causes no scrolling, and a date later than all bars
        // ends at the bottom.
        if (bar && bar->date() >= date) {
            ensureItemVisible(i, 0);
            return;
        }
    }
    scrollDown();
}

void TextMessageStackView::performScrollingAction(Qt::Orientation orientation, QAbstractSlider::SliderAction action)
{
    stopScroller();
    if (orientation == Qt::Vertical)
        triggerScrollBarAction(action);
}

int TextMessageStackView::itemIndexAtOffset(const QPoint &point) const
{
    if (itemCount() == 0)
        return -1;
    if (point.x() < 0 || point.x() > viewport()->width() - 1)
        return -1;
    if (point.y() < 0 || point.y() >= maxVerticalOffset() + viewport()->height())
        return -1;
    const int index = itemIndexForOffset(point.y());
    if (index >= itemCount())
        return -1;
    // The item found is checked against its own span, as a point may fall between items. An item
    // at 100 with height 40 covers 100 to 139; one of height 0 is hit only at its top.
    const PileWidgetItem *item = itemAt(index);
    if (item->height() == 0)
        return point.y() == item->top() ? index : -1;
    return point.y() >= item->top() && point.y() < item->top() + item->height() ? index : -1;
}

int TextMessageStackView::itemIndexAtViewportCoord(const QPoint &point) const
{
    return itemIndexAtOffset(point + offset());
}

bool TextMessageStackView::findFirstVisibleTextMessageItem(qint64 *textMessageId, int *textMessageToViewportTopOffset)
{
    const int index = itemIndexAtOffset(QPoint(0, verticalOffset()));
    if (index == -1)
        return true;
    // Skips date bars. The offset is negative for a message that starts above the viewport: a top
    // of 380 at scroll offset 400 gives -20. If only bars follow, both outputs become -1.
    for (int i = index; i < itemCount(); ++i) {
        if (const TextMessageWidgetStackViewItem *item = messageItem(itemAt(i))) {
            *textMessageId = item->textMessageId();
            *textMessageToViewportTopOffset = item->top() - verticalOffset();
            return true;
        }
    }
    *textMessageId = -1;
    *textMessageToViewportTopOffset = -1;
    return false;
}

} // namespace text_message_pane_impl
