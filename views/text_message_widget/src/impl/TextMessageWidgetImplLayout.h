#pragma once

#include <QLayout>
#include <QMargins>

namespace text_message_widget_impl {

class TextMessageBubble;

// Places the author's picture, the author's name and the bubble of a message: beside and
// above the bubble when wide, in one row above it when compact (below 300 dip), with the
// bubble kept up to 30 dip away from the far side. Holds exactly these three items.
class TextMessageWidgetImplLayout : public QLayout
{
public:
    // Lengths in logical pixels for one width.
    struct LayoutParams
    {
        QMargins margins;
        QMargins userPictureMargins;
        QMargins creatorLabelMargins;
        int leftIndent = 0;
        int bubbleTopSpacing = 0;
        int rightIndent = 0;
        int bubbleBottomSpacing = 0;
        bool isCompact = false;
        bool hasCreatorLabel = false;
        bool hasUserPicture = false;
    };

    TextMessageWidgetImplLayout(QWidget *parent, QWidget *userPicture, QWidget *creatorLabel,
                                TextMessageBubble *bubble, bool isMyMessage);
    ~TextMessageWidgetImplLayout() override;

    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    using QLayout::indexOf;
    int indexOf(const QWidget *widget) const override;
    bool isEmpty() const override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    int minimumHeightForWidth(int width) const override;
    // Refused: the layout keeps its three items.
    void addItem(QLayoutItem *item) override;
    QLayoutItem *takeAt(int index) override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

    int compactMaxWidth() const;
    LayoutParams getLayoutParamsForWidth(int width) const;

private:
    QSize pictureCell(const LayoutParams &params) const;
    QSize labelCell(const LayoutParams &params) const;

    QWidgetItemV2 *m_userPictureItem;
    QWidgetItemV2 *m_creatorLabelItem;
    QWidgetItemV2 *m_bubbleItem;
    bool m_isMyMessage;
};

} // namespace text_message_widget_impl
