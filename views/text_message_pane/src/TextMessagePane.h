#pragma once

#include <QWidget>

class ViewContext;

namespace text_message_pane {

class TextMessagePaneStyle;

// The messages of one room (parent text message id -1) or of one discussion (the id of
// its top message) as a scrolling list with date bars, selection across messages, a search
// hit counter, date navigation and a scroll-down button.
class TextMessagePane : public QWidget
{
    Q_OBJECT

public:
    static TextMessagePane *createImpl(qint64 roomId, qint64 parentTextMessageId, ViewContext *viewContext,
                                       QWidget *parent);

    virtual void setTextMessageViewStyle(const TextMessagePaneStyle &style) = 0;
    Q_INVOKABLE virtual void scrollToTextMessage(qint64 textMessageId) = 0;
    // A vertical margin of the minimum int asks for the default margin.
    Q_INVOKABLE virtual void scrollToTextMessage(qint64 textMessageId, int textPosition, int verticalMargin,
                                                 bool isVerticalMarginFixed) = 0;
    Q_INVOKABLE virtual void scrollToAttachment(qint64 textMessageId, qint64 attachmentId) = 0;
    Q_INVOKABLE virtual void scrollUp() = 0;
    Q_INVOKABLE virtual void scrollDown() = 0;
    Q_INVOKABLE virtual void reset() = 0;
    // The reading position: the first message at or below the top edge and its top
    // relative to that edge. False when no message follows the top edge.
    Q_INVOKABLE virtual bool findFirstVisibleTextMessage(qint64 *textMessageId,
                                                         int *textMessageToViewportTopOffset) = 0;

protected:
    explicit TextMessagePane(QWidget *parent);
};

} // namespace text_message_pane
