/*
 * Supplies the table's two kinds of rows, which fill themselves when they scroll into view. A user
 * row builds its check boxes from its own copy of the ids, while the custom row borrows a box that
 * outlives it.
 */
#include "impl/UsersTableItems.h"

#include "dpi/DpiInfo.h"
#include "impl/UsersRowWidget.h"
#include "impl/UsersTableWidget.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/pile/PileWidget.h"

namespace select_users_widget_impl {

namespace {

int rowHeight(const PileWidget *pile)
{
    // UsersTableWidget::contentHeight() reckons with the same 32 dip, so the two must change
    // together.
    return DpiInfo(pile).dipToLogicalY(32);
}

} // namespace

UsersTableCustomItem::UsersTableCustomItem(PileWidget *pile, MCheckBox *checkBox)
    : PileWidgetItem(pile)
    , m_checkBox(checkBox)
{
    if (m_checkBox)
        m_checkBox->hide();
}

UsersTableCustomItem::~UsersTableCustomItem()
{
    // The box belongs to the caller's picker, not to the row.
    if (m_checkBox)
        m_checkBox->hide();
    // Lets go of the box before the base class destructor runs, so that it no longer finds it as
    // the row's widget.
    setWidget(nullptr);
}

int UsersTableCustomItem::heightForWidth(int) const
{
    return rowHeight(pileWidget());
}

void UsersTableCustomItem::onViewportEnter()
{
    // The guarded pointer is null once the box has been deleted elsewhere; the row then stays
    // blank.
    if (!m_checkBox)
        return;
    setWidget(m_checkBox);
    m_checkBox->show();
}

void UsersTableCustomItem::onViewportLeave()
{
    if (m_checkBox)
        m_checkBox->hide();
    setWidget(nullptr);
}

UsersTableRowItem::UsersTableRowItem(UsersTableWidget *table, const RowUserIdsList &row)
    : PileWidgetItem(table)
    , m_table(table)
    , m_row(row)
{
}

int UsersTableRowItem::heightForWidth(int) const
{
    return rowHeight(pileWidget());
}

void UsersTableRowItem::onViewportEnter()
{
    // A row that already has its widget keeps it instead of building a second one.
    if (!widget())
        setWidget(new UsersRowWidget(viewModel(), m_row, pileWidget()->viewport()));
}

ViewModel *UsersTableRowItem::viewModel() const
{
    return m_table->viewModel();
}

} // namespace select_users_widget_impl
