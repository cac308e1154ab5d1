#pragma once

#include "prime/FlatSet.h"

#include <QHash>
#include <QWidget>

class SetIssuePropertyPermissionWatcher;
class TextMessage;
class UserSelectionWidget;
class ViewContext;

namespace text_message_view_kit {

// The assignees of a stored issue among the members of its room. A user who may change
// them ticks and unticks; each change sends the stored assignees with the user's own
// changes applied (those the server has not confirmed yet included), so a stale list
// never undoes another user's change. The ticks follow the message's updates; an own
// change that fails or is refused falls back to the stored state. Without the right it
// only lists who is assigned.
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
    // An own tick or untick the server has not confirmed yet, and the request that sent it.
    struct PendingChange
    {
        bool isAssigned;
        int requestSerial;
    };

    FlatSet<qint64> storedAssignees() const;
    FlatSet<qint64> withPendingChanges(FlatSet<qint64> assignees) const;
    // Ticks the stored assignees with the pending changes and remembers them as shown.
    void showAssignees(const FlatSet<qint64> &storedAssignees);
    void dropPendingChanges(int requestSerial);

    qint64 m_textMessageId;
    ViewContext *m_viewContext;
    UserSelectionWidget *m_userSelectionWidget;
    SetIssuePropertyPermissionWatcher *m_permissionWatcher;
    FlatSet<qint64> m_shownTicks;
    QHash<qint64, PendingChange> m_pendingChanges;
    int m_requestSerial = 0;
};

} // namespace text_message_view_kit
