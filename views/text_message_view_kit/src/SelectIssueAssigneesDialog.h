#pragma once

#include "prime/FlatSet.h"

#include <QWidget>

class UserSelectionWidget;
class ViewContext;

namespace text_message_view_kit {

// The members of a room with check boxes, in which the author of a new issue picks its
// assignees; every change of a tick is reported at once.
class SelectIssueAssigneesDialog : public QWidget
{
    Q_OBJECT

public:
    // The open dialog of the profile and room is raised instead of opening another one.
    static SelectIssueAssigneesDialog *popup(qint64 roomId, ViewContext *viewContext, QWidget *host);

    SelectIssueAssigneesDialog(qint64 roomId, ViewContext *viewContext, QWidget *parent);

    // Ticks exactly the listed users that are in the list; emits nothing.
    void setAssignedUserIds(const FlatSet<qint64> &userIds);
    UserSelectionWidget *userSelectionWidget() const { return m_userSelectionWidget; }

signals:
    void assignedUserIdsChanged(const FlatSet<qint64> &userIds);

public slots:
    void onUserSelectionWidgetEdited();
    void refresh();

private:
    qint64 m_roomId;
    ViewContext *m_viewContext;
    UserSelectionWidget *m_userSelectionWidget;
};

} // namespace text_message_view_kit
