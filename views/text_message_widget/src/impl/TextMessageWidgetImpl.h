/*
 * Declares the widget that joins the author's picture, name and bubble into one message. The
 * overrides answer in this widget's own coordinates, while the bubble behind them works in its
 * own. The stored previous message id links updateContent() with the engine event handler, which
 * uses it to see whether the details must be decided again.
 */
#pragma once

#include "TextMessageWidget.h"

class EngineEvent;
class TextMessageWidgetNeeds;

namespace text_message_widget_impl {

class TextMessageBubble;
class TextMessageCreatorLabel;
class TextMessageUserPictureWidget;

// The message widget: the author's picture and name, shown on the first message of a run
// of one author on one day in a public room, and the bubble.
class TextMessageWidgetImpl : public TextMessageWidget
{
    Q_OBJECT

public:
    TextMessageWidgetImpl(TextMessageWidgetNeeds *needs, QWidget *parent);

    qint64 textMessageId() const override;
    void onSingleClick(const QPoint &position) override;
    void onDoubleClick(const QPoint &position) override;
    void onTripleClick(const QPoint &position) override;
    int textPositionAt(const QPoint &position, Qt::HitTestAccuracy accuracy) const override;
    QPoint coordForTextPos(int textPosition) const override;
    QRect textRect(int start, int length) const override;
    QRect attachmentRect(qint64 attachmentId) const override;
    QWidget *attachmentWidget(qint64 attachmentId) const override;

    TextMessageWidgetNeeds *needs() const { return m_needs; }
    TextMessageCreatorLabel *creatorLabel() const { return m_creatorLabel; }
    TextMessageUserPictureWidget *userPictureWidget() const { return m_userPictureWidget; }
    TextMessageBubble *bubble() const { return m_bubble; }
    qint64 previousTextMessageId() const { return m_previousTextMessageId; }

    // Not a plain query: it overwrites the stored previous id. Called without updateContent()
    // after a change, it would make onEngineEvent() find equal ids and leave the old details on
    // show.
    bool isCreatorDetailsToBeShown();
    void updateContent();

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void onEngineEvent(const EngineEvent &event);
    void onTextMessageEditingChanged(qint64 textMessageId);

private:
    // Read again at every update and click, so it has to outlive the widget.
    TextMessageWidgetNeeds *m_needs;
    TextMessageCreatorLabel *m_creatorLabel = nullptr;
    TextMessageUserPictureWidget *m_userPictureWidget = nullptr;
    TextMessageBubble *m_bubble = nullptr;
    // -1 until the first comparison, 0 when no message comes before, otherwise that message's id.
    qint64 m_previousTextMessageId = -1;
};

} // namespace text_message_widget_impl
