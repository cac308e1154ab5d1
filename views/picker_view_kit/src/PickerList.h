#pragma once

#include "widgets/pile/PileWidget.h"
#include "widgets/pile/PileWidgetItem.h"

// A picker's pop-up list, virtualised: rows of 40 dip, 240 dip wide; 64 × 32 dip when it
// has no rows.
class PickerList : public PileWidget
{
    Q_OBJECT

public:
    static constexpr int RowHeightInDip = 40;

    explicit PickerList(QWidget *parent);

    QSize sizeHint() const override;

protected:
    // Replaces every row with the given ones.
    void replaceItems(const QList<PileWidgetItem *> &items);
};

// One row of a PickerList; its widget exists while the row is in view.
class PickerListItem : public PileWidgetItem
{
public:
    explicit PickerListItem(PileWidget *pile);

    int heightForWidth(int width) const override;
    void onViewportEnter() override;

protected:
    virtual QWidget *createWidget(QWidget *viewport) const = 0;
};
