#pragma once

#include "widgets/check/MCheckBox.h"

namespace select_users_widget_impl {

class ViewModel;

// The check box of one user in the table; its buddy is the user's name. Follows the
// selection without echoing it back.
class UserCheckBox : public MCheckBox
{
    Q_OBJECT

public:
    UserCheckBox(ViewModel *viewModel, qint64 userId, QWidget *parent);

    qint64 userId() const { return m_userId; }

private:
    ViewModel *m_viewModel;
    qint64 m_userId;
};

} // namespace select_users_widget_impl
