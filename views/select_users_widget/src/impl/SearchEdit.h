#pragma once

#include "widgets/line_edit/MLineEdit.h"

namespace select_users_widget_impl {

// The picker's search field: "Search..." with a clear button.
class SearchEdit : public MLineEdit
{
    Q_OBJECT

public:
    explicit SearchEdit(QWidget *parent);
};

} // namespace select_users_widget_impl
