#pragma once

#include "impl/RowUserIdsList.h"
#include "widgets/pile/PileWidgetItem.h"

#include <QPointer>

class MCheckBox;

namespace select_users_widget_impl {

class UsersTableWidget;
class ViewModel;

// The table's first row: shows the caller's check box while in view and hides it when
// it leaves; never deletes it. 32 dip high.
class UsersTableCustomItem : public PileWidgetItem
{
public:
    UsersTableCustomItem(PileWidget *pile, MCheckBox *checkBox);
    ~UsersTableCustomItem() override;

    int heightForWidth(int width) const override;
    void onViewportEnter() override;
    void onViewportLeave() override;

    MCheckBox *checkBox() const { return m_checkBox; }

private:
    QPointer<MCheckBox> m_checkBox;
};

// One row of user check boxes, 32 dip high; its widget exists only while in view.
class UsersTableRowItem : public PileWidgetItem
{
public:
    UsersTableRowItem(UsersTableWidget *table, const RowUserIdsList &row);

    int heightForWidth(int width) const override;
    void onViewportEnter() override;

    ViewModel *viewModel() const;
    const RowUserIdsList &row() const { return m_row; }

private:
    UsersTableWidget *m_table;
    RowUserIdsList m_row;
};

} // namespace select_users_widget_impl
