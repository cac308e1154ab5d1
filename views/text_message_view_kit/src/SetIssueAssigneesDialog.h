#pragma once

#include "prime/FlatSet.h"

#include <QWidget>

class SetIssuePropertyPermissionWatcher;
class TextMessage;
class UserSelectionWidget;
class ViewContext;

namespace text_message_view_kit {

// The assignees of a stored issue among the members of its room. A user who may change
// them ticks and unticks; each change sends the stored assignees with that user added or
// removed, so a stale list never undoes another user's change. The ticks follow the
// message's updates. Without the right it only lists who is assigned.
class SetIssueAssigneesDialog : public QWidget
{
    Q_OBJECT

public:
    // One dialog per profile and message; an open one is raised.
    static void popup(qint64 textMessageId, ViewContext *viewContext);

    SetIssueAssigneesDialog(qint64 textMessageId, ViewContext *viewContext, QWidget *parent);

    UserSelectionWidget *userSelectionWidget() const { return m_userSelectionWidget; }

public slots:
    void refresh();
    void onUserSelectionWidgetEdited();
    void onTextMessageUpdated(const TextMessage &textMessage);

private:
    // Ticks the stored assignees and remembers them as shown.
    void showAssignees(const FlatSet<qint64> &assignees);

    qint64 m_textMessageId;
    ViewContext *m_viewContext;
    UserSelectionWidget *m_userSelectionWidget;
    SetIssuePropertyPermissionWatcher *m_permissionWatcher;
    FlatSet<qint64> m_shownTicks;
};

} // namespace text_message_view_kit
