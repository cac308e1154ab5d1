/*
 * Lists the members of a room for ticking and reports the ticked ids. popup() finds or creates the
 * dialog by a key of class, profile and room; the constructor fills the list through refresh(), so
 * the caller can set the ticks as soon as it has the pointer. From then on each edit in the
 * selection widget leaves as assignedUserIdsChanged().
 */
#include "SelectIssueAssigneesDialog.h"

#include "Engine.h"
#include "Model.h"
#include "RoomEngine.h"
#include "UserSelectionWidget.h"
#include "UserToRoomRelationEngine.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "impl/Msg.h"
#include "prime/StringUtil.h"
#include "widgets/common/MScrollArea.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QVBoxLayout>

namespace text_message_view_kit {

SelectIssueAssigneesDialog *SelectIssueAssigneesDialog::popup(qint64 roomId, ViewContext *viewContext, QWidget *host)
{
    static const QString name = StringUtil::fullClassNameFromFullMethodName(
        QStringLiteral("static text_message_view_kit::SelectIssueAssigneesDialog* "
                       "text_message_view_kit::SelectIssueAssigneesDialog::popup(qint64, ViewContext*, QWidget*)"));
    // The room id is part of the key, so dialogs for two rooms of one profile can be open side by
    // side.
    const ToolWidgetKey key(name, viewContext->profile()->profileName(), roomId);
    ToolWidget *toolWidget = ToolWidget::popup(
        [roomId, viewContext] { return new SelectIssueAssigneesDialog(roomId, viewContext, nullptr); }, host, key,
        ToolWidgetOptions());
    // Null when no tool widget came back or when it holds another kind of widget; callers have to
    // check.
    return toolWidget ? qobject_cast<SelectIssueAssigneesDialog *>(toolWidget->dialogWidget()) : nullptr;
}

SelectIssueAssigneesDialog::SelectIssueAssigneesDialog(qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
{
    m_userSelectionWidget = new UserSelectionWidget(m_viewContext, this);
    setWindowTitle(text_message_view_kit_impl::Msg::issue_assignees());
    m_userSelectionWidget->setMultiSelectionEnabled(true);
    connect(m_userSelectionWidget, &UserSelectionWidget::edited, this,
            &SelectIssueAssigneesDialog::onUserSelectionWidgetEdited);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignTop);
    layout->addWidget(new MScrollArea(m_userSelectionWidget, this));
    // The window may stand in another window than the profile's: it goes with the profile.
    connect(m_viewContext, &ViewContext::aboutToBeDestroyed, this, &QWidget::close);
    refresh();
}

// Takes the member list as it stands at the time of the call. The constructor calls it once; later
// changes in the room appear only after another call.
void SelectIssueAssigneesDialog::refresh()
{
    Engine *engine = m_viewContext->model()->engine();
    const Room room = engine->roomEngine()->findRoomByRoomId(m_roomId);
    if (room.isNull()) {
        // A room that is not found leaves an empty list instead of the members listed before.
        m_userSelectionWidget->setUsers(FlatSet<qint64>());
        return;
    }
    m_userSelectionWidget->setUsers(engine->userToRoomRelationEngine()->userIdsByRoomId(room.roomId()));
    m_userSelectionWidget->setSelectable(true);
}

void SelectIssueAssigneesDialog::setAssignedUserIds(const FlatSet<qint64> &userIds)
{
    m_userSelectionWidget->setSelectedUsers(userIds);
}

void SelectIssueAssigneesDialog::onUserSelectionWidgetEdited()
{
    // Sends the whole selection and not just the user whose tick changed, so a receiver can simply
    // replace its set.
    emit assignedUserIdsChanged(m_userSelectionWidget->selectedUsers());
}

} // namespace text_message_view_kit
