#pragma once

#include <QLayout>
#include <QList>
#include <QSize>

#include <memory>

// Arranges its items in newspaper columns: in order, top to bottom in the first column,
// then in the next, as many columns as the width allows (at most the maximum), with the
// column heights balanced. Answers height-for-width and prefers the width at which the
// block of items has the preferred aspect ratio. Spacings and the contents margins are
// given in dip and converted for the parent widget's screen.
class ColumnFlowLayout : public QLayout
{
public:
    // One arrangement: the widths [fromWidth, toWidth) it serves, the columns it uses and
    // the size it takes, margins included.
    struct HfwData
    {
        int fromWidth = 0;
        int toWidth = 0;
        int columnCount = 1;
        int width = 0;
        int height = 0;
    };

    explicit ColumnFlowLayout(QWidget *parent = nullptr);
    ~ColumnFlowLayout() override;

    int maxColumnCount() const { return m_maxColumnCount; }
    // A negative count means no limit (stored as -1); 0 is stored as 1.
    void setMaxColumnCount(int count);
    QSize preferredAspectRatio() const { return m_preferredAspectRatio; }
    // Each side below 1 is stored as 1.
    void setPreferredAspectRatio(const QSize &ratio);
    int horizontalSpacingInDip() const { return m_horizontalSpacingInDip; }
    void setHorizontalSpacingInDip(int spacing);
    int verticalSpacingInDip() const { return m_verticalSpacingInDip; }
    void setVerticalSpacingInDip(int spacing);

    // Adds as QLayout::addWidget does and gives the new item the alignment.
    void addWidget(QWidget *widget, Qt::Alignment alignment);
    using QLayout::addWidget;

    void invalidate() override;
    QRect geometry() const override;
    void addItem(QLayoutItem *item) override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    int minimumHeightForWidth(int width) const override;

    // The width at which the block of items comes closest to the preferred aspect ratio.
    int preferredWidth() const;
    // The arrangement at a layout width.
    HfwData hfwDataForWidth(int width) const;

    int hSpacing() const;
    int vSpacing() const;
    QMargins margins() const;

private:
    struct Cache;

    void updateCache() const;
    HfwData getHfwDataForWidth(int width) const;
    QRect getAlignedItemsRect(const QRect &contentRect, int blockWidth) const;
    // Which items each of `columnCount` balanced columns takes: the end index of each
    // column in item order, and the column heights.
    void balanceColumns(int columnCount, QList<int> *columnEnds, QList<int> *columnHeights) const;

    QList<QLayoutItem *> m_items;
    int m_maxColumnCount = 4;
    QSize m_preferredAspectRatio{3, 4};
    int m_horizontalSpacingInDip = 0;
    int m_verticalSpacingInDip = 0;
    std::unique_ptr<Cache> m_cache;
};
