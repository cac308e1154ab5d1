/*
 * Lays the matching users out as rows of check boxes, with the caller's box in a row of its own at
 * the top. refresh() does the whole job: it reads the width, filters the users, cuts them into
 * rows and swaps these for the old ones. It runs when the users, the phrase or the custom box
 * change, and on a resize that alters the column count. The size hints are reckoned from the
 * number of users, not from the rows shown.
 */
#include "impl/UsersTableWidget.h"

#include "Engine.h"
#include "Model.h"
#include "PickerLayout.h"
#include "User.h"
#include "UserEngine.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "impl/UsersTableItems.h"
#include "impl/ViewModel.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/label/MLabel.h"

#include <QResizeEvent>
#include <QtDebug>

#include <algorithm>

namespace select_users_widget_impl {

UsersTableWidget::UsersTableWidget(ViewModel *viewModel, QWidget *parent)
    : PileWidget(parent)
    , m_viewModel(viewModel)
{
    connect(viewModel, &ViewModel::userIdsChanged, this, &UsersTableWidget::refresh);
    connect(viewModel, &ViewModel::searchPhraseChanged, this, &UsersTableWidget::refresh);
    refresh();
}

int UsersTableWidget::columnCountForWidth(int width) const
{
    return PickerLayout::columnCountForWidth(this, width);
}

void UsersTableWidget::setCustomCheckbox(MCheckBox *checkBox)
{
    if (itemCount() > 0) {
        // refresh() puts the custom row first, so index 0 is the one place to look. The row goes
        // before its box is deleted.
        if (auto *custom = dynamic_cast<UsersTableCustomItem *>(itemAt(0)))
            removeItem(custom);
    }
    delete m_customCheckbox.data();
    m_customCheckbox = checkBox;
    if (!checkBox)
        return;
    checkBox->setParent(viewport());
    checkBox->hide();
    refresh();
}

void UsersTableWidget::refresh()
{
    m_columnCount = columnCountForWidth(viewport()->width());
    const QString &phrase = m_viewModel->searchPhrase();
    QList<PileWidgetItem *> items;

    if (MCheckBox *box = m_customCheckbox) {
        if (auto *label = qobject_cast<MLabel *>(box->buddy()))
            label->setTextHighlight(phrase, Qt::CaseInsensitive);
        // A box that does not match is hidden but kept, so it can return when the phrase changes.
        if (!phrase.isEmpty() && !box->text().contains(phrase, Qt::CaseInsensitive))
            box->hide();
        else
            items.append(new UsersTableCustomItem(this, box));
    }

    const UserEngine *users = m_viewModel->viewContext()->model()->engine()->userEngine();
    RowUserIdsList row;
    // Must lie between 1 and MaxColumnCount: the row is emitted when count reaches it, which keeps
    // the index inside the ids array.
    row.columnCount = m_columnCount;
    for (const qint64 userId : m_viewModel->userIds()) {
        const User user = users->findUserByUserId(userId);
        if (user.isNull()) {
            qCritical() << "Failed to fetch SelectUsersWidgetNeeds::UserInfo for userId =" << userId;
            continue;
        }
        if (!m_viewModel->matches(user.displayName()))
            continue;
        row.ids[size_t(row.count++)] = userId;
        // With 12 matches and 5 columns, count reaches 5 twice and gives two full rows; the last 2
        // users go into a short row after the loop.
        if (row.count == row.columnCount) {
            items.append(new UsersTableRowItem(this, row));
            row.count = 0;
        }
    }
    if (row.count > 0)
        items.append(new UsersTableRowItem(this, row));

    // The custom box is not the table's to delete: take its row out before clearing.
    if (itemCount() > 0) {
        if (auto *custom = dynamic_cast<UsersTableCustomItem *>(itemAt(0)))
            removeItem(custom);
    }
    clear();
    // The new rows go in after the old ones are out, since a custom row hides the box in its
    // destructor and could otherwise hide what its successor shows.
    appendItems(items);
    updateGeometry();
}

QSize UsersTableWidget::sizeHint() const
{
    const DpiInfo dpiInfo(this);
    // The width is that of the five columns contentHeight() reckons with. 100 users make 20 rows
    // or 640 dip, which is cut to 480.
    return QSize(dpiInfo.dipToLogicalX(5 * 160), std::min(contentHeight(), dpiInfo.dipToLogicalY(MaxPreferredHeightInDip)));
}

QSize UsersTableWidget::minimumSizeHint() const
{
    const DpiInfo dpiInfo(this);
    return QSize(dpiInfo.dipToLogicalX(320), std::min(contentHeight(), dpiInfo.dipToLogicalY(MaxMinimumHeightInDip)));
}

int UsersTableWidget::contentHeight() const
{
    if (itemCount() == 0)
        return 0;
    const int rowHeight = DpiInfo(this).dipToLogicalY(32);
    // Adding 4 rounds up: 12 users give 16 / 5 = 3 rows. The ids are unfiltered, so the height
    // holds while a search narrows the table, until no row is left.
    int height = rowHeight * int((m_viewModel->userIds().size() + 4) / 5);
    if (m_customCheckbox)
        height += rowHeight;
    return height;
}

void UsersTableWidget::viewportResizeEvent(QResizeEvent *event)
{
    // Rows are rebuilt just when the column count changes, not at every pixel. Qt sends the event
    // after resizing, so refresh() reads the new width from the viewport.
    if (itemCount() > 0 && columnCountForWidth(event->size().width()) != m_columnCount)
        refresh();
    PileWidget::viewportResizeEvent(event);
}

} // namespace select_users_widget_impl
