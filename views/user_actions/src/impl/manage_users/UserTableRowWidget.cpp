/*
 * Puts one tile per user id side by side without gaps, and gives them their width when the row is
 * resized.
 */
#include "impl/manage_users/UserTableRowWidget.h"

#include "impl/manage_users/UserTableItemWidget.h"

#include <QHBoxLayout>

namespace user_actions_impl {

UserTableRowWidget::UserTableRowWidget(const QList<qint64> &userIds, int numberOfColumns, ViewContext *viewContext,
                                       const QString &searchPhrase, QWidget *parent)
    : QWidget(parent)
    , m_numberOfColumns(numberOfColumns)
{
    auto *layout = new QHBoxLayout(this);
    layout->setAlignment(Qt::AlignLeft);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const qint64 userId : userIds) {
        auto *tile = new UserTableItemWidget(userId, viewContext, this);
        if (!searchPhrase.isEmpty())
            tile->setTextHighlight(searchPhrase);
        layout->addWidget(tile);
    }
}

void UserTableRowWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Divides by the column count, not the number of tiles, so a short last row keeps its tiles in
    // line with the rows above. A width of 1000 in 3 columns gives 333 each and leaves 1 pixel
    // free. The count must be at least 1.
    const int columnWidth = width() / m_numberOfColumns;
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->setFixedWidth(columnWidth);
}

} // namespace user_actions_impl
