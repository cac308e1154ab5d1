/*
 * Keeps one child item per user and places the items in a grid. There is no separate list of users
 * or of the selection: items() finds the children anew, and the selection is read from and written
 * to their check boxes. Single selection is in force exactly while m_exclusiveGroup exists, so the
 * mode of the boxes and the group have to change together.
 */
#include "UserSelectionWidget.h"

#include "ColumnFlowLayout.h"
#include "UserSelectionItemWidget.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/check/MCheckBoxesGroup.h"

#include <QSignalBlocker>

UserSelectionWidget::UserSelectionWidget(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
{
}

QList<UserSelectionItemWidget *> UserSelectionWidget::items() const
{
    // relayout adds the items to the grid in the order returned here.
    return findChildren<UserSelectionItemWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

void UserSelectionWidget::setUsers(const FlatSet<qint64> &userIds)
{
    // Holds back this widget's own signals, so a toggle that happens while the items are set up is
    // not reported as edited.
    const QSignalBlocker blocker(this);
    // The old items are deleted at once, which takes them out of the child list. With deleteLater,
    // items() in relayout would still find them next to the new ones.
    qDeleteAll(items());
    const MCheckBox::Mode mode = isMultiSelectionEnabled() ? MCheckBox::CheckBox : MCheckBox::RadioButton;
    for (const qint64 userId : userIds) {
        auto *item = new UserSelectionItemWidget(userId, m_viewContext, this);
        item->setCheckable(m_selectable);
        item->checkBox()->setMode(mode);
        connect(item, &UserSelectionItemWidget::toggled, this, &UserSelectionWidget::edited, Qt::UniqueConnection);
        if (m_exclusiveGroup)
            m_exclusiveGroup->addCheckBox(item->checkBox());
    }
    relayout();
}

void UserSelectionWidget::relayout()
{
    // A widget accepts a new layout only when it has none, so the old one goes first. Deleting a
    // layout leaves its widgets alive, and deleting null, as on the first call, does nothing.
    delete layout();
    const QList<UserSelectionItemWidget *> all = items();
    if (all.isEmpty())
        return;
    auto *grid = new ColumnFlowLayout(this);
    // Plain numbers, which the layout reads as dip.
    grid->setContentsMargins(15, 15, 15, 15);
    grid->setHorizontalSpacingInDip(2);
    grid->setVerticalSpacingInDip(2);
    grid->setMaxColumnCount(4);
    grid->setPreferredAspectRatio(QSize(5, 4));
    for (UserSelectionItemWidget *item : all)
        grid->addWidget(item);
}

void UserSelectionWidget::setSelectedUsers(const FlatSet<qint64> &userIds)
{
    for (UserSelectionItemWidget *item : items()) {
        // The item is blocked, not its check box: the box still signals the change to its direct
        // listeners, but this item does not pass it on.
        const QSignalBlocker blocker(item);
        item->checkBox()->setChecked(userIds.contains(item->userId()));
    }
}

FlatSet<qint64> UserSelectionWidget::selectedUsers() const
{
    QList<qint64> selected;
    for (const UserSelectionItemWidget *item : items()) {
        if (item->checkBox()->isChecked())
            selected.append(item->userId());
    }
    return FlatSet<qint64>(selected);
}

void UserSelectionWidget::setSelectable(bool selectable)
{
    if (selectable == m_selectable)
        return;
    m_selectable = selectable;
    for (UserSelectionItemWidget *item : items())
        item->setCheckable(selectable);
}

void UserSelectionWidget::setMultiSelectionEnabled(bool enabled)
{
    if (enabled == isMultiSelectionEnabled())
        return;
    if (enabled) {
        // Deleting the group clears the QPointer, and that is what makes isMultiSelectionEnabled
        // return true from here on.
        delete m_exclusiveGroup.data();
        for (UserSelectionItemWidget *item : items())
            item->checkBox()->setMode(MCheckBox::CheckBox);
        return;
    }
    // From here on setUsers also gives new items the radio mode and adds them to this group.
    m_exclusiveGroup = new MCheckBoxesGroup(this);
    for (UserSelectionItemWidget *item : items()) {
        item->checkBox()->setMode(MCheckBox::RadioButton);
        m_exclusiveGroup->addCheckBox(item->checkBox());
    }
}
