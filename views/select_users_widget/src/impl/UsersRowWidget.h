#pragma once

#include "impl/RowUserIdsList.h"

#include <QWidget>

namespace select_users_widget_impl {

class ViewModel;

// The check boxes of one table row, each column equally wide; a short row is padded with
// stretches so that its boxes line up with those of full rows.
class UsersRowWidget : public QWidget
{
    Q_OBJECT

public:
    UsersRowWidget(ViewModel *viewModel, const RowUserIdsList &row, QWidget *parent);
};

} // namespace select_users_widget_impl
