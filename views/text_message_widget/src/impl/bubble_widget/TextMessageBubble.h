#pragma once

#include <QImage>
#include <QPointer>
#include <QUrl>
#include <QWidget>

class EngineEvent;
class TextMessage;
class TextMessageDeletedEngineEvent;
class TextMessagesCreatedEngineEvent;
class TextMessagesUpdatedEngineEvent;
class TextMessageWidgetNeeds;
class UserUpdatedEngineEvent;
class QDropEvent;

namespace text_message_widget_impl {

class AttachmentsWidget;
class ClickableTextMessageQuoteWidget;
class OpenDiscussionWidget;
class ReactionsWidget;
class TextMessageBubbleDrawer;
class TextMessageContentBodyWidget;
class TextMessageContentTitleWidget;
class TextMessageReadIndicator;
class TextMessageTimeLabel;

// The speech bubble of one message: decides which parts it has (quote, title, body by
// markup, attachments, reactions, time and read marks, discussion bar, issue or meeting
// tool bar) and keeps them current; turns clicks into links, images and selections,
// right clicks into the message or attachment menu, and dropped files into attachments.
// Its selectable text is the title, one separator position and the body.
class TextMessageBubble : public QWidget
{
    Q_OBJECT

public:
    TextMessageBubble(TextMessageWidgetNeeds *needs, QWidget *parent);
    ~TextMessageBubble() override;

    TextMessageWidgetNeeds *needs() const { return m_needs; }
    ClickableTextMessageQuoteWidget *quoteWidget() const { return m_quoteWidget; }
    TextMessageContentTitleWidget *titleWidget() const { return m_titleWidget; }
    TextMessageContentBodyWidget *bodyWidget() const { return m_bodyWidget; }
    AttachmentsWidget *attachmentsWidget() const { return m_attachmentsWidget; }
    ReactionsWidget *reactionsWidget() const { return m_reactionsWidget; }
    TextMessageTimeLabel *timeLabel() const { return m_timeLabel; }
    TextMessageReadIndicator *readIndicator() const { return m_readIndicator; }
    OpenDiscussionWidget *openDiscussionWidget() const { return m_openDiscussionWidget; }
    QWidget *toolBar() const { return m_toolBar; }
    TextMessageBubbleDrawer *drawer() const { return m_drawer; }

    void updateContent(const TextMessage &textMessage);
    void layoutWidgets();
    void adjustChildrenFonts();

    bool isTextSelectable() const;
    // A length of -1 selects to the end.
    void select(int start, int length);
    void getSelection(int *start, int *length, bool *isAll) const;
    int textPositionAt(const QPoint &point, Qt::HitTestAccuracy accuracy) const;
    QPoint coordForTextPos(int position) const;
    QRect textRect(int start, int length) const;
    QWidget *attachmentWidget(qint64 attachmentId) const;
    QRect attachmentRect(qint64 attachmentId) const;

    void onSingleClick(const QPoint &point);
    void onDoubleClick(const QPoint &point);
    void onTripleClick(const QPoint &point);
    void openImage(const QImage &image, const QUrl &url);
    void resetTextMessageQuoteWidget(qint64 quotedTextMessageId);
    bool isDropAcceptable(const QDropEvent *event) const;
    bool isDragAccentActive() const { return !m_dragAccentToken.isNull(); }

public slots:
    void onSelectionChanged();
    void markAsRead();
    void onEngineEvent(const EngineEvent &event);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void handle(const UserUpdatedEngineEvent &event);
    void handle(const TextMessagesCreatedEngineEvent &event);
    void handle(const TextMessagesUpdatedEngineEvent &event);
    void handle(const TextMessageDeletedEngineEvent &event);
    // The title when it is shown and holds the point, else the body when it does.
    QWidget *clickTarget(const QPoint &point, bool allowEmpty) const;
    int titleLength() const;
    int bodyLength() const;
    bool hasTitleText() const;
    bool hasBodyText() const;
    void setHostSelection(int start, int length);
    bool hasAttachments() const;
    // An attachment of this message arrived: the attachments column is made when missing.
    void onAttachmentOfMessage();
    void makeOpenDiscussionWidget();

    TextMessageWidgetNeeds *m_needs;
    ClickableTextMessageQuoteWidget *m_quoteWidget = nullptr;
    TextMessageContentTitleWidget *m_titleWidget = nullptr;
    TextMessageContentBodyWidget *m_bodyWidget = nullptr;
    AttachmentsWidget *m_attachmentsWidget = nullptr;
    ReactionsWidget *m_reactionsWidget = nullptr;
    TextMessageTimeLabel *m_timeLabel = nullptr;
    TextMessageReadIndicator *m_readIndicator = nullptr;
    OpenDiscussionWidget *m_openDiscussionWidget = nullptr;
    QWidget *m_toolBar = nullptr;
    TextMessageBubbleDrawer *m_drawer = nullptr;
    QPointer<QObject> m_dragAccentToken;
};

} // namespace text_message_widget_impl
