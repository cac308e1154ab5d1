#pragma once

#include <QWidget>

// One row of a picker's pop-up list: a picture of 32 dip and a name, 4 dip from the
// sides; hover and press highlight the row, a click toggles its entry, and the row of a
// selected entry is tinted. Subclasses build the picture and the name and answer for the
// entry; they call update() when the selection changes.
class PickerListRow : public QWidget
{
    Q_OBJECT

public:
    explicit PickerListRow(QWidget *parent);

protected:
    // Lays out the row's picture (fixed at 32 × 32 dip) and name, both taken over.
    void setContent(QWidget *picture, QWidget *name);
    virtual bool isEntrySelected() const = 0;
    virtual void toggleEntry() = 0;

    void paintEvent(QPaintEvent *event) override;
};
