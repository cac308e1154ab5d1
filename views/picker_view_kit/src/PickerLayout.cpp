/*
 * Arranges the parts of a picker, either embedded in a widget or inside a menu, and divides table
 * rows into columns. Sizes are given in dip and converted for the widget at hand. A count from
 * columnCountForWidth suits layOutRow, which pads short rows to it.
 */
#include "PickerLayout.h"

#include "SearchEdit.h"
#include "dpi/DpiInfo.h"
#include "widgets/mmenu/MMenu.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

void PickerLayout::layOutWidget(QWidget *picker, int marginsInDip, SearchEdit *searchEdit, QWidget *allOrNone,
                                QWidget *table)
{
    auto *layout = new QVBoxLayout(picker);
    layout->setContentsMargins(DpiInfo(picker).dipToLogicalMargins(marginsInDip));
    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(0, 0, 0, 0);
    searchRow->addWidget(searchEdit, 1);
    searchRow->addWidget(allOrNone, 0, Qt::AlignVCenter);
    layout->addLayout(searchRow);
    layout->addWidget(table, 1);
}

void PickerLayout::layOutMenu(MMenu *menu, SearchEdit *searchEdit, QWidget *list)
{
    menu->addWidget(searchEdit);
    menu->addWidget(list);
    menu->setMaximumHeight(DpiInfo(menu).dipToLogicalY(MenuMaxHeightInDip));
    // Runs from the event loop; with the field as context, the call is dropped if the field is
    // destroyed first.
    QTimer::singleShot(0, searchEdit, [searchEdit] { searchEdit->setFocus(); });
}

int PickerLayout::columnCountForWidth(const QWidget *widget, int width)
{
    // At least 1, so the division below cannot be by zero. With 160 per column, a width of 500
    // gives 3 and 2000 gives 10.
    const int column = std::max(DpiInfo(widget).dipToLogicalX(ColumnWidthInDip), 1);
    return std::clamp(width / column, 1, MaxColumnCount);
}

void PickerLayout::layOutRow(QWidget *row, const QList<QWidget *> &boxes, int columnCount)
{
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget *box : boxes)
        layout->addWidget(box, 1);
    for (qsizetype i = boxes.size(); i < columnCount; ++i)
        layout->addStretch(1);
}
