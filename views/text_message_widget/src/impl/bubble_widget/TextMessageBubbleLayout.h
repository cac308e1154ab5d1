#pragma once

#include <QLayout>

class QBoxLayout;

namespace text_message_widget_impl {

class TextMessageBubble;
class TextMessageContentBodyLayoutItem;

// Stacks the parts of a bubble top down (title, quote, body, attachments) and hangs the
// status row (reactions, time, read marks), the tool bar and the discussion bar from the
// bottom. The time and read marks share the body's last line when it leaves room for
// them. Built whole from the bubble's current parts; the bubble replaces it when they
// change.
class TextMessageBubbleLayout : public QLayout
{
    Q_OBJECT

public:
    explicit TextMessageBubbleLayout(TextMessageBubble *bubble);
    ~TextMessageBubbleLayout() override;

    void invalidate() override;
    void addItem(QLayoutItem *item) override;
    void setGeometry(const QRect &rect) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    bool isEmpty() const override;
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    int minimumHeightForWidth(int width) const override;

    TextMessageContentBodyLayoutItem *bodyItem() const { return m_bodyItem; }
    QBoxLayout *statusRowItem() const { return m_statusRowItem; }

private slots:
    void onMessageDocumentChanged();
    void onMessageDocumentContentsChanged();
    void onWebResourceLoaded(const QUrl &url, const QByteArray &data, const QList<QObject *> &needies);

private:
    enum Slot { Title, Quote, Body, Attachments, StatusRow, ToolBar, Discussion, SlotCount };

    int spacingBetweenBodyTextAndTimeStatus() const;
    int vSpacing() const;
    static bool isItemEmpty(const QLayoutItem *item);
    static int itemHeightForWidth(const QLayoutItem *item, int width);
    static void invalidateLayoutsRecursive(QLayout *layout);
    QLayoutItem *slot(Slot slot) const;
    // The height the status row adds below the text at the content width.
    int statusRowExtraHeight(int contentWidth) const;
    bool mayShareLastLine() const;
    int timeFontRaise() const;

    TextMessageBubble *m_bubble;
    QLayoutItem *m_titleItem = nullptr;
    QLayoutItem *m_quoteItem = nullptr;
    TextMessageContentBodyLayoutItem *m_bodyItem = nullptr;
    QLayoutItem *m_attachmentsItem = nullptr;
    QBoxLayout *m_statusRowItem = nullptr;
    QLayoutItem *m_toolBarItem = nullptr;
    QLayoutItem *m_discussionItem = nullptr;
};

} // namespace text_message_widget_impl
