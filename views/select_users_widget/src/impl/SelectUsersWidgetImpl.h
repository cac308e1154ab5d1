/*
 * Declares the concrete picker: a view model that holds the selection, and the search field, links
 * and table that work on it.
 */
#pragma once

#include "SelectUsersWidget.h"

#include <QPointer>

class AllOrNoneSelector;
class SearchEdit;

namespace select_users_widget_impl {

class UsersTableWidget;
class ViewModel;

class SelectUsersWidgetImpl : public SelectUsersWidget
{
    Q_OBJECT

public:
    static constexpr int MarginsInDip = 10;

    SelectUsersWidgetImpl(ViewContext *viewContext, QWidget *parent);

    FlatSet<qint64> selectedUserIds() const override;
    void setSelectedUserIds(const FlatSet<qint64> &userIds) override;
    void setCustomCheckbox(MCheckBox *checkBox) override;

    ViewModel *viewModel() const { return m_viewModel; }
    SearchEdit *searchEdit() const { return m_searchEdit; }
    AllOrNoneSelector *allOrNoneSelector() const { return m_allOrNoneSelector; }
    UsersTableWidget *usersTable() const { return m_usersTable; }

private slots:
    void updateAllOrNoneSelector();
    void selectAll();
    void selectNone();

private:
    // Must stay ahead of the table, whose constructor already reads the users from it; members are
    // initialised in declaration order.
    ViewModel *m_viewModel;
    SearchEdit *m_searchEdit;
    AllOrNoneSelector *m_allOrNoneSelector;
    UsersTableWidget *m_usersTable;
    // Turns null by itself when the box is deleted, so the links then count as having no custom
    // box.
    QPointer<MCheckBox> m_customCheckbox;
};

} // namespace select_users_widget_impl
