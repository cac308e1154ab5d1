/*
 * Shows three lines of text with a link each and turns a click into the permissions window of
 * another scope. For a room or a user, the click opens a picker, and the picker's selection signal
 * leads to replaceWindow() and on to PermissionsDialog::popup(). A user in a room is left to a
 * helper object. A scope is a pair of user id and room id, where -1 marks the part that does not
 * apply.
 */
#include "impl/IndividualPermissionsTab.h"

#include "SelectPublicRoomsMenu.h"
#include "SelectUsersMenu.h"
#include "impl/FitTextBrowser.h"
#include "impl/Msg.h"
#include "impl/PermissionsDialog.h"
#include "impl/UserInRoomPermissionsSelectorHelper.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QVBoxLayout>

namespace permissions_dialog_impl {

namespace {

// Starts at the object itself, so a T passed in is its own answer. Gives null when the parent
// chain has no T, or for a null object.
template<typename T>
T *ancestor(QObject *object)
{
    for (QObject *o = object; o; o = o->parent()) {
        if (auto *found = qobject_cast<T *>(o))
            return found;
    }
    return nullptr;
}

} // namespace

IndividualPermissionsTab::IndividualPermissionsTab(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent), m_viewContext(viewContext)
{
    using Slot = void (IndividualPermissionsTab::*)();
    // The order here fixes the index in m_lines: roomLine() returns entry 0, userLine() entry 1
    // and userInRoomLine() entry 2.
    const std::pair<QString, Slot> lines[] = {
        {Msg::specificRoomLink(), &IndividualPermissionsTab::onOpenRoomPermissionsLabelClicked},
        {Msg::individualUserLink(), &IndividualPermissionsTab::onOpenUserPermissionsLabelClicked},
        {Msg::userInRoomLink(), &IndividualPermissionsTab::onOpenUserInRoomPermissionsLabelClicked},
    };
    auto *layout = new QVBoxLayout(this);
    int index = 0;
    for (const auto &[html, slot] : lines) {
        auto *line = new FitTextBrowser(this);
        line->setFrameShape(QFrame::NoFrame);
        line->setHtml(html);
        // The slots take no argument, so Qt drops the URL of the signal; which line was clicked
        // decides what opens.
        connect(line, &QTextBrowser::anchorClicked, this, slot);
        layout->addWidget(line);
        m_lines[index++] = line;
    }
    layout->addStretch(1);
}

void IndividualPermissionsTab::replaceWindow(QWidget *within, qint64 userId, qint64 roomId, ViewContext *viewContext)
{
    // Choosing the scope shown keeps its window: deleting it would take the raised window along.
    const PermissionsDialog *present = ancestor<PermissionsDialog>(within);
    // Both ids must match. In the window of user 5 in room 9, choosing room 9 alone gives (-1, 9),
    // a different scope, and the window is replaced.
    if (present && present->userId() == userId && present->roomId() == roomId) {
        PermissionsDialog::popup(userId, roomId, viewContext);
        return;
    }
    // Deferred, because the widget whose slot is running may live inside this window; deleting it
    // at once would destroy that widget in the middle of its own call.
    if (ToolWidget *window = ancestor<ToolWidget>(within))
        window->deleteLater();
    PermissionsDialog::popup(userId, roomId, viewContext);
}

void IndividualPermissionsTab::onOpenRoomPermissionsLabelClicked()
{
    SelectPublicRoomsMenu *picker = SelectPublicRoomsMenu::createImpl(m_viewContext, this);
    connect(picker, &SelectPublicRoomsMenu::selectedRoomIdsChanged, this,
            &IndividualPermissionsTab::onOpenRoomPermissionsMenuSelectedRoomIdsChanged);
    picker->popup();
}

void IndividualPermissionsTab::onOpenUserPermissionsLabelClicked()
{
    SelectUsersMenu *picker = SelectUsersMenu::createImpl(m_viewContext, this);
    connect(picker, &SelectUsersMenu::selectedUserIdsChanged, this,
            &IndividualPermissionsTab::onOpenUserPermissionsMenuSelectedUserIdsChanged);
    picker->popup();
}

void IndividualPermissionsTab::onOpenUserInRoomPermissionsLabelClicked()
{
    new UserInRoomPermissionsSelectorHelper(m_viewContext, this);
}

void IndividualPermissionsTab::onOpenRoomPermissionsMenuSelectedRoomIdsChanged(const FlatSet<qint64> &roomIds)
{
    // sender() is null when the slot is called directly. The picker is still emitting its signal
    // here, so its deletion has to wait for the event loop.
    if (QObject *picker = sender())
        picker->deleteLater();
    // An empty selection closes the window holding the tab and opens no other.
    if (roomIds.isEmpty()) {
        if (ToolWidget *window = ancestor<ToolWidget>(this))
            window->deleteLater();
        return;
    }
    // Only the first id counts; the check above makes begin() valid to read.
    replaceWindow(this, -1, *roomIds.begin(), m_viewContext);
}

void IndividualPermissionsTab::onOpenUserPermissionsMenuSelectedUserIdsChanged(const FlatSet<qint64> &userIds)
{
    if (QObject *picker = sender())
        picker->deleteLater();
    if (userIds.isEmpty()) {
        if (ToolWidget *window = ancestor<ToolWidget>(this))
            window->deleteLater();
        return;
    }
    // The arguments are user id, then room id, so -1 stands second here and first in the room
    // slot.
    replaceWindow(this, *userIds.begin(), -1, m_viewContext);
}

} // namespace permissions_dialog_impl
