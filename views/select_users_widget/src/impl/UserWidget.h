#pragma once

#include "PickerListRow.h"

namespace select_users_widget_impl {

class ViewModel;

// One row of the menu's list: the user's picture and name; a click toggles the user, and
// a selected user's row is tinted.
class UserWidget : public PickerListRow
{
    Q_OBJECT

public:
    UserWidget(ViewModel *viewModel, qint64 userId, QWidget *parent);

    qint64 userId() const { return m_userId; }

protected:
    bool isEntrySelected() const override;
    void toggleEntry() override;

private:
    ViewModel *m_viewModel;
    qint64 m_userId;
};

} // namespace select_users_widget_impl
