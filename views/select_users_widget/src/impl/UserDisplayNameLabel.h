#pragma once

// Angle brackets: the global label, not this file.
#include <UserDisplayNameLabel.h>

namespace select_users_widget_impl {

class ViewModel;

// A user's name with the picker's search phrase highlighted, on one line.
class UserDisplayNameLabel : public ::UserDisplayNameLabel
{
    Q_OBJECT

public:
    UserDisplayNameLabel(ViewModel *viewModel, qint64 userId, QWidget *parent);
};

} // namespace select_users_widget_impl
