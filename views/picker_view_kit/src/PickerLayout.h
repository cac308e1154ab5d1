#pragma once

#include <QList>

class MMenu;
class QWidget;
class SearchEdit;

// The arrangement the pickers share.
class PickerLayout
{
public:
    static constexpr int ColumnWidthInDip = 160;
    static constexpr int MaxColumnCount = 10;
    static constexpr int MenuMaxHeightInDip = 500;

    // The embedded form: margins of the given dip on all sides; a row without margins of
    // the search field (stretch 1) and the All and None links (vertically centred), then
    // the table (stretch 1).
    static void layOutWidget(QWidget *picker, int marginsInDip, SearchEdit *searchEdit, QWidget *allOrNone,
                             QWidget *table);
    // The pop-up form: the search field and the list, at most 500 dip high; the search
    // field takes the focus once the menu is built.
    static void layOutMenu(MMenu *menu, SearchEdit *searchEdit, QWidget *list);
    // One column per 160 dip of the width, 1 to 10.
    static int columnCountForWidth(const QWidget *widget, int width);
    // The boxes of one table row side by side, equally wide, without margins or spacing;
    // a short row is padded with stretches up to the column count.
    static void layOutRow(QWidget *row, const QList<QWidget *> &boxes, int columnCount);
};
