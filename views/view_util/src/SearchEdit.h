#pragma once

#include "widgets/line_edit/MLineEdit.h"

// The pickers' search field: "Search..." with a clear button.
class SearchEdit : public MLineEdit
{
    Q_OBJECT

public:
    explicit SearchEdit(QWidget *parent);
};
