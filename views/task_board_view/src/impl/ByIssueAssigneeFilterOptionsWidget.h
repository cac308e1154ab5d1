#pragma once

#include "prime/FlatSet.h"

#include <QPointer>
#include <QWidget>

class MCheckBox;
class SelectUsersWidget;
class ViewContext;

namespace task_board_view_impl {

// The assignee filter popup: the user picker led by an "Unassigned" check box; both are
// stored on every change.
class ByIssueAssigneeFilterOptionsWidget : public QWidget
{
    Q_OBJECT

public:
    ByIssueAssigneeFilterOptionsWidget(ViewContext *viewContext, QWidget *parent);

    // Counts the "Unassigned" box too while it exists and is checked.
    QString makeTitleForSelectedUsersCount(qint64 count) const;
    SelectUsersWidget *selectUsersWidget() const { return m_selectUsersWidget; }
    MCheckBox *unassignedCheckBox() const;

private slots:
    void onUnassignedUsersCheckBoxToggled(bool checked);
    void onSelectedUsersIdsChanged(const FlatSet<qint64> &userIds);

private:
    ViewContext *m_viewContext;
    SelectUsersWidget *m_selectUsersWidget;
    QPointer<MCheckBox> m_unassignedCheckBox;
};

} // namespace task_board_view_impl
