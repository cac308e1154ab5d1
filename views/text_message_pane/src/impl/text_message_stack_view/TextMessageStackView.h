#pragma once

#include "prime/FlatSet.h"
#include "widgets/pile/PileWidget.h"

#include <QDate>
#include <QPoint>

class DiscussionChart;
class EngineEvent;
class TextMessage;
class TextMessageDeletedEngineEvent;
class TextMessagesCreatedEngineEvent;

namespace text_message_pane_impl {

class MouseEventsHandler;
class TextMessagePaneImpl;

// The pane's scrolling list: a date bar per local calendar day followed by an item per
// message of that day, in ascending id order. Items carry widgets only while they
// intersect the viewport. Follows the engine's created and deleted messages.
class TextMessageStackView : public PileWidget
{
    Q_OBJECT

public:
    TextMessageStackView(TextMessagePaneImpl *pane, QWidget *parent);
    ~TextMessageStackView() override;

    void init();
    void initItems();
    void resetItems();

    // The room's top-level ids, or the discussion's comments with its top message.
    FlatSet<long long> textMessageIds() const;
    // Null when the engine has no message of the id.
    TextMessage textMessage(qint64 textMessageId) const;
    int indexOfTextMessageItem(qint64 textMessageId) const;

    void appendTextMessage(const TextMessage &textMessage);
    void prependTextMessage(const TextMessage &textMessage);
    void insertTextMessage(qint64 previousTextMessageId, const TextMessage &textMessage);
    bool deleteTextMessage(qint64 textMessageId);

    void showTextMessage(qint64 textMessageId, int textPosition, int verticalMargin, bool isVerticalMarginFixed);
    void showAttachment(qint64 textMessageId, qint64 attachmentId);
    void ensureItemVisible(int index, int textPosition, int verticalMargin, bool isVerticalMarginFixed);
    void ensureItemVisible(int index, int verticalMargin);
    QRect getDisplayRect(int verticalMargin) const;

    void scrollUp();
    int scrollDown();
    void jumpToDate(const QDate &date);
    void performScrollingAction(Qt::Orientation orientation, QAbstractSlider::SliderAction action);

    QPoint offset() const { return QPoint(0, verticalOffset()); }
    int itemIndexAtOffset(const QPoint &point) const;
    int itemIndexAtViewportCoord(const QPoint &point) const;
    bool findFirstVisibleTextMessageItem(qint64 *textMessageId, int *textMessageToViewportTopOffset);

    TextMessagePaneImpl *textMessagePaneImpl() const { return m_pane; }
    qint64 roomId() const;
    MouseEventsHandler *mouseEventsHandler() const { return m_mouseEventsHandler; }

    // Passes of scrollDown before it leaves the rest to the next layout request.
    static constexpr int MaxScrollDownPasses = 8;

signals:
    void itemsInserted(int index, int count);
    void itemRemoved(int index);
    void itemsResetted();

public slots:
    void onEngineEvent(const EngineEvent &event);

protected:
    void viewportLayoutRequestEvent(QEvent *event) override;
    void viewportResizeEvent(QResizeEvent *event) override;

private:
    void handle(const TextMessagesCreatedEngineEvent &event);
    void handle(const TextMessageDeletedEngineEvent &event);
    FlatSet<long long> textMessageIds(const DiscussionChart &chart) const;
    bool isAtBottom() const { return verticalOffset() == maxVerticalOffset(); }
    // The local calendar day of a message, from its creation time.
    static QDate dayOf(const TextMessage &textMessage);
    static QDate dayOfMillis(qint64 createdUtcMillis);
    void insertDateBar(int index, const QDate &date);
    void insertMessageItem(int index, qint64 textMessageId);
    void removeItemAtIndex(int index);

    TextMessagePaneImpl *m_pane;
    MouseEventsHandler *m_mouseEventsHandler;
};

} // namespace text_message_pane_impl
