#include "impl/UsersRowWidget.h"

#include "impl/UserCheckBox.h"

#include <QHBoxLayout>

namespace select_users_widget_impl {

UsersRowWidget::UsersRowWidget(ViewModel *viewModel, const RowUserIdsList &row, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (qint64 i = 0; i < row.count; ++i)
        layout->addWidget(new UserCheckBox(viewModel, row.ids[size_t(i)], this), 1);
    for (qint64 i = row.count; i < row.columnCount; ++i)
        layout->addStretch(1);
}

} // namespace select_users_widget_impl
