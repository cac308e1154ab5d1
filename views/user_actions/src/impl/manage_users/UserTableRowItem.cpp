/*
 * Keeps what a row needs as plain data, so that its widget can be built, dropped and built again
 * as the row scrolls in and out.
 */
#include "impl/manage_users/UserTableRowItem.h"

#include "impl/manage_users/UserTableRowWidget.h"

#include "widgets/pile/PileWidget.h"

namespace user_actions_impl {

UserTableRowItem::UserTableRowItem(const QList<qint64> &userIds, int numberOfColumns, ViewContext *viewContext,
                                   const QString &searchPhrase, PileWidget *pileWidget)
    : PileWidgetItem(pileWidget)
    , m_userIds(userIds)
    , m_numberOfColumns(numberOfColumns)
    , m_viewContext(viewContext)
    , m_searchPhrase(searchPhrase)
{
}

UserTableRowItem::~UserTableRowItem() = default;

void UserTableRowItem::onViewportEnter()
{
    // A second enter without a leave keeps the widget already there.
    if (widget())
        return;
    auto *row = new UserTableRowWidget(m_userIds, m_numberOfColumns, m_viewContext, m_searchPhrase,
                                       pileWidget()->viewport());
    setWidget(row);
    row->show();
}

void UserTableRowItem::onViewportLeave()
{
    // Deleting null is harmless; the reset to null lets the next enter build anew.
    delete widget();
    setWidget(nullptr);
}

} // namespace user_actions_impl
