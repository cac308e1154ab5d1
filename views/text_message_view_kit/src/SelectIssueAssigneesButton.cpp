/*
 * Shows the assignees of a new issue and lets a dialog change them. The ids are kept in the
 * pictures widget alone; setAssignedUserIds() is the one place that changes them and switches
 * between pictures and assign button. A click passes the present ids to the room's dialog, whose
 * signal brings each change back to that same slot.
 */
#include "SelectIssueAssigneesButton.h"

#include "OverlappingUserPicturesWidget.h"
#include "Resources.h"
#include "SelectIssueAssigneesDialog.h"
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/window/WidgetUtil.h"

#include <QHBoxLayout>

namespace text_message_view_kit {

SelectIssueAssigneesButton::SelectIssueAssigneesButton(qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
{
    m_userPicturesWidget = new OverlappingUserPicturesWidget(m_viewContext, this);
    m_assignButton = new MButton(Resources::global().m_assignIcon, this);
    m_assignButton->setStyle(MButtonStyleRound::global());
    connect(m_assignButton, &QPushButton::clicked, this, &SelectIssueAssigneesButton::showAssigneeSelectorWidget);
    m_clickWatcher = new MouseClickWatcher(this);
    connect(m_clickWatcher, &MouseClickWatcher::mouseLeftButtonClicked, this,
            &SelectIssueAssigneesButton::showAssigneeSelectorWidget);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_userPicturesWidget);
    layout->addWidget(m_assignButton);
    setCursor(Qt::PointingHandCursor);
    // Gives the starting state through the usual path: pictures hidden, assign button visible.
    setAssignedUserIds(FlatSet<qint64>());
}

const FlatSet<qint64> &SelectIssueAssigneesButton::assignedUserIds() const
{
    return m_userPicturesWidget->userIds();
}

void SelectIssueAssigneesButton::setAssignedUserIds(const FlatSet<qint64> &userIds)
{
    m_userPicturesWidget->setUserIds(userIds);
    m_userPicturesWidget->setVisible(!userIds.isEmpty());
    m_assignButton->setVisible(userIds.isEmpty());
}

void SelectIssueAssigneesButton::showAssigneeSelectorWidget()
{
    SelectIssueAssigneesDialog *dialog =
        SelectIssueAssigneesDialog::popup(m_roomId, m_viewContext, WidgetUtil::findWindow(this));
    if (!dialog)
        return;
    // The dialog may be one that is already open and connected; Qt::UniqueConnection keeps
    // repeated clicks from adding further connections.
    connect(dialog, &SelectIssueAssigneesDialog::assignedUserIdsChanged, this,
            &SelectIssueAssigneesButton::setAssignedUserIds, Qt::UniqueConnection);
    // Replaces the ticks in the dialog with this button's ids, also when the dialog was open
    // before.
    dialog->setAssignedUserIds(assignedUserIds());
}

} // namespace text_message_view_kit
