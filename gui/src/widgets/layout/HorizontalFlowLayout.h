#pragma once

#include <QLayout>
#include <QList>
#include <QMargins>

#include <array>

// Places items left to right in rows, starting a new row when the next item does not
// fit, like words in a paragraph. Margins and spacings are kept in dip and converted for
// the parent widget's DPI when used; answers height-for-width.
class HorizontalFlowLayout : public QLayout
{
public:
    explicit HorizontalFlowLayout(QWidget *parent = nullptr);
    ~HorizontalFlowLayout() override;

    int horizontalSpacingInDip() const { return m_hSpacingDip; }
    int verticalSpacingInDip() const { return m_vSpacingDip; }
    const QMargins &contentMarginsInDip() const { return m_marginsDip; }
    void setHorizontalSpacingInDip(int spacing);
    void setVerticalSpacingInDip(int spacing);
    void setContentMarginsInDip(int left, int top, int right, int bottom);
    void setContentMarginsInDip(const QMargins &margins);

    int hSpacing() const;
    int vSpacing() const;
    QMargins margins() const;

    void addWidget(QWidget *widget, Qt::Alignment alignment = {});
    void addLayout(QLayout *layout);

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    void invalidate() override;
    QRect geometry() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    int minimumHeightForWidth(int width) const override;
    void setGeometry(const QRect &rect) override;

private:
    struct Cache
    {
        QSize oneRow{-1, -1};
        QSize oneColumn{-1, -1};
        QList<QSize> itemSizes;
        std::array<QSize, 3> heights{QSize(-1, -1), QSize(-1, -1), QSize(-1, -1)};
        bool dirty = true;
    };

    void updateCache() const;

    QList<QLayoutItem *> m_items;
    QMargins m_marginsDip;
    int m_hSpacingDip = 0;
    int m_vSpacingDip = 0;
    mutable Cache m_cache;
};
