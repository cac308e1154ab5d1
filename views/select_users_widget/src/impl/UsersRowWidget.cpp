/*
 * Builds one check box for each user id of a row.
 */
#include "impl/UsersRowWidget.h"

#include "PickerLayout.h"
#include "impl/UserCheckBox.h"

namespace select_users_widget_impl {

UsersRowWidget::UsersRowWidget(ViewModel *viewModel, const RowUserIdsList &row, QWidget *parent)
    : QWidget(parent)
{
    QList<QWidget *> boxes;
    // Entries from count on may be left over from an earlier row, so they must not be read.
    for (qint64 i = 0; i < row.count; ++i)
        boxes.append(new UserCheckBox(viewModel, row.ids[size_t(i)], this));
    PickerLayout::layOutRow(this, boxes, int(row.columnCount));
}

} // namespace select_users_widget_impl
