/*
 * Turns the sorter's flat list of user ids into row items for the pile widget. Two things lead to
 * a rebuild: the sorter's changed signal, and a resize that alters the column count. Both end in
 * refresh(), which drops the old items and cuts the list into rows again. A new search phrase just
 * goes to the sorter, and the rows follow once it reports a change.
 */
#include "impl/manage_users/UserTableWidget.h"

#include "impl/manage_users/AsyncUserSorter.h"
#include "impl/manage_users/UserTableRowItem.h"

#include "dpi/DpiInfo.h"
#include "widgets/pile/PileWidget.h"

#include <QVBoxLayout>

#include <algorithm>

namespace user_actions_impl {

UserTableWidget::UserTableWidget(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
    , m_pileWidget(new PileWidget(this))
    , m_sorter(new AsyncUserSorter(viewContext, this))
{
    connect(m_sorter, &AsyncUserSorter::changed, this, &UserTableWidget::refresh);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pileWidget);
}

void UserTableWidget::setSearchPhrase(const QString &searchPhrase)
{
    m_sorter->setSearchPhrase(searchPhrase);
}

void UserTableWidget::refresh()
{
    ++m_refreshCount;
    m_pileWidget->clear();
    QList<PileWidgetItem *> items;
    for (const QList<qint64> &row : rowsOfUserIds())
        items.append(new UserTableRowItem(row, m_numberOfColumns, m_viewContext, m_sorter->searchPhrase(), m_pileWidget));
    m_pileWidget->appendItems(items);
}

void UserTableWidget::setNumberOfColumns(int numberOfColumns)
{
    const int clamped = std::clamp(numberOfColumns, 1, MaxColumns);
    // Most resize steps leave the count as it was; returning here spares a rebuild.
    if (clamped == m_numberOfColumns)
        return;
    m_numberOfColumns = clamped;
    refresh();
}

QList<QList<qint64>> UserTableWidget::rowsOfUserIds() const
{
    QList<QList<qint64>> rows;
    const QList<qint64> &ids = m_sorter->userIds();
    // With 7 ids and 3 columns the rows hold 3, 3 and 1, as mid() stops at the end of the list.
    for (qsizetype start = 0; start < ids.size(); start += m_numberOfColumns)
        rows.append(ids.mid(start, m_numberOfColumns));
    return rows;
}

void UserTableWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // If 200 dip are 200 logical pixels, a width of 650 gives 3 columns; a width of 150 gives 0,
    // which the clamp raises to 1.
    setNumberOfColumns(width() / DpiInfo(this).dipToLogicalX(ColumnWidthInDip));
}

} // namespace user_actions_impl
