#pragma once

#include <QLayout>
#include <QList>

// Puts all enabled items on top of each other in the same rectangle, each placed by its
// own alignment. Disabling an item hides its widgets (nested layouts included) and takes
// it out of the sizes; any number of items can be visible at once.
class MStackedLayout : public QLayout
{
public:
    explicit MStackedLayout(QWidget *parent = nullptr);
    ~MStackedLayout() override;

    void addWidget(QWidget *widget, Qt::Alignment alignment = {});
    void addLayout(QLayout *layout);
    void setItemEnabledAt(int index, bool enabled);
    void setItemEnabled(QLayoutItem *item, bool enabled);
    void setWidgetEnabled(QWidget *widget, bool enabled);
    bool isItemEnabledAt(int index) const;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    bool isEmpty() const override;
    Qt::Orientations expandingDirections() const override;
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    int minimumHeightForWidth(int width) const override;
    void invalidate() override;
    void setGeometry(const QRect &rect) override;

private:
    struct Record
    {
        QLayoutItem *item;
        bool enabled;
    };

    bool counts(const Record &record) const { return record.enabled && !record.item->isEmpty(); }

    QList<Record> m_records;
};
