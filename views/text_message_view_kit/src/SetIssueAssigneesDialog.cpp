/*
 * Edits the assignees of an issue without waiting for the server. An edit is compared with the
 * ticks last shown, the differences become pending changes under a request serial, and the stored
 * assignees with all pending changes applied are sent. A message update removes the pending
 * changes it confirms, while a failed request removes those of its own serial. After either, the
 * ticks are rebuilt from stored and pending state, so m_shownTicks must match the widget whenever
 * an edit arrives.
 */
#include "SetIssueAssigneesDialog.h"

#include "Engine.h"
#include "EntityAccents.h"
#include "Model.h"
#include "Network.h"
#include "RequestWatcher.h"
#include "core/Response.h"
#include "TextMessageEngine.h"
#include "UserSelectionWidget.h"
#include "UserToRoomRelationEngine.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "core/Request.h"
#include "entity_watchers/EntityWatchers.h"
#include "impl/Msg.h"
#include "permission_watchers/TextMessagePermissionWatchers.h"
#include "prime/StringUtil.h"
#include "text_message/update/SetIssueAssigneesRequest.h"
#include "widgets/common/MScrollArea.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QPointer>

#include <memory>
#include <QVBoxLayout>

namespace text_message_view_kit {

void SetIssueAssigneesDialog::popup(qint64 textMessageId, ViewContext *viewContext)
{
    static const QString name = StringUtil::fullClassNameFromFullMethodName(
        QStringLiteral("static void text_message_view_kit::SetIssueAssigneesDialog::popup(qint64, ViewContext*)"));
    // The profile name keeps apart the dialogs of two profiles for the same message id.
    const ToolWidgetKey key(name, viewContext->profile()->profileName(), textMessageId);
    ToolWidget::popup(
        [textMessageId, viewContext] { return new SetIssueAssigneesDialog(textMessageId, viewContext, nullptr); },
        viewContext->hostForToolWidget(), key, ToolWidgetOptions());
}

SetIssueAssigneesDialog::SetIssueAssigneesDialog(qint64 textMessageId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_textMessageId(textMessageId)
    , m_viewContext(viewContext)
{
    m_userSelectionWidget = new UserSelectionWidget(m_viewContext, this);
    setWindowTitle(text_message_view_kit_impl::Msg::issue_assignees());
    Model *model = m_viewContext->model();
    m_permissionWatcher =
        new SetIssuePropertyPermissionWatcher(m_textMessageId, model->myUserId(), model->engine(), this);
    m_userSelectionWidget->setMultiSelectionEnabled(true);
    // The signal connected below tells only of changes, so the present login state is set first.
    // Being enabled depends on the login; being selectable depends on the permission and is set in
    // refresh.
    m_userSelectionWidget->setEnabled(m_viewContext->network()->isLoggedIn());
    connect(m_userSelectionWidget, &UserSelectionWidget::edited, this,
            &SetIssueAssigneesDialog::onUserSelectionWidgetEdited);
    connect(m_viewContext->network(), &Network::loginStatusChanged, m_userSelectionWidget, &QWidget::setEnabled);
    connect(m_permissionWatcher, &PermissionWatcher::changed, this, &SetIssueAssigneesDialog::refresh);
    auto *watcher = new TextMessageWatcher(m_textMessageId, model->engine(), this);
    connect(watcher, &TextMessageWatcher::textMessageUpdated, this, &SetIssueAssigneesDialog::onTextMessageUpdated);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignTop);
    layout->addWidget(new MScrollArea(m_userSelectionWidget, this));
    // The window may stand in another window than the profile's: it goes with the profile.
    connect(m_viewContext, &ViewContext::aboutToBeDestroyed, this, &QWidget::close);
    // Needs the selection widget and the permission watcher, so it runs after both are created.
    refresh();
    EntityAccents::instance(m_viewContext)->registerEntityAccenter(EntityType::TextMessage, m_textMessageId, this);
}

void SetIssueAssigneesDialog::refresh()
{
    Engine *engine = m_viewContext->model()->engine();
    const TextMessage textMessage = engine->textMessageEngine()->findTextMessageByTextMessageId(m_textMessageId);
    const FlatSet<qint64> &assignees = textMessage.properties().issueAssignees();
    // With the permission, all members of the room can be ticked; without it, the list shrinks to
    // the assignees.
    if (m_permissionWatcher->permission().isGranted()) {
        m_userSelectionWidget->setUsers(engine->userToRoomRelationEngine()->userIdsByRoomId(textMessage.roomId()));
        m_userSelectionWidget->setSelectable(true);
    } else {
        // Without the right the list must show the stored state alone. A request still under way
        // then finds no entry to drop.
        m_pendingChanges.clear();
        m_userSelectionWidget->setUsers(assignees);
        m_userSelectionWidget->setSelectable(false);
    }
    showAssignees(assignees);
}

FlatSet<qint64> SetIssueAssigneesDialog::storedAssignees() const
{
    return m_viewContext->model()
        ->engine()
        ->textMessageEngine()
        ->findTextMessageByTextMessageId(m_textMessageId)
        .properties()
        .issueAssignees();
}

// Works on its own copy of the set. Stored 1 and 2 with 3 pending as assigned and 1 as unassigned
// gives 2 and 3.
FlatSet<qint64> SetIssueAssigneesDialog::withPendingChanges(FlatSet<qint64> assignees) const
{
    for (auto it = m_pendingChanges.cbegin(); it != m_pendingChanges.cend(); ++it) {
        if (it->isAssigned)
            assignees.insert(it.key());
        else
            assignees.remove(it.key());
    }
    return assignees;
}

void SetIssueAssigneesDialog::showAssignees(const FlatSet<qint64> &storedAssignees)
{
    m_userSelectionWidget->setSelectedUsers(withPendingChanges(storedAssignees));
    // Reads the ticks back from the widget, not from the computed set: an id the widget did not
    // take would otherwise look like an untick at the next edit.
    m_shownTicks = m_userSelectionWidget->selectedUsers();
}

void SetIssueAssigneesDialog::dropPendingChanges(int requestSerial)
{
    bool dropped = false;
    for (auto it = m_pendingChanges.begin(); it != m_pendingChanges.end();) {
        // An entry carries the serial of the latest edit of that user. If 5 is ticked in request 1
        // and unticked in request 2, a failure of request 1 leaves the newer entry in place.
        if (it->requestSerial == requestSerial) {
            it = m_pendingChanges.erase(it);
            dropped = true;
        } else {
            ++it;
        }
    }
    if (dropped)
        showAssignees(storedAssignees());
}

void SetIssueAssigneesDialog::onTextMessageUpdated(const TextMessage &textMessage)
{
    const FlatSet<qint64> &assignees = textMessage.properties().issueAssignees();
    // Own changes the stored message now shows are confirmed.
    for (auto it = m_pendingChanges.begin(); it != m_pendingChanges.end();) {
        // A pending assignment of 3 is confirmed once the stored set contains 3; a pending removal
        // of 3 stays until the set lacks it.
        if (assignees.contains(it.key()) == it->isAssigned)
            it = m_pendingChanges.erase(it);
        else
            ++it;
    }
    showAssignees(assignees);
}

void SetIssueAssigneesDialog::onUserSelectionWidgetEdited()
{
    const FlatSet<qint64> ticked = m_userSelectionWidget->selectedUsers();
    // The old ticks are kept for the comparison, and the new ones become the base for the next
    // edit.
    const FlatSet<qint64> before = m_shownTicks;
    m_shownTicks = ticked;
    if (!m_permissionWatcher->permission().isGranted())
        return;
    // All changes found in one edit share this serial, so they are dropped together if the request
    // fails.
    const int serial = ++m_requestSerial;
    // Going from 1 and 2 to 2 and 3 records 3 as assigned and, in the next loop, 1 as unassigned;
    // 2 gets no entry. An older entry for the same user is replaced.
    for (const qint64 userId : ticked) {
        if (!before.contains(userId))
            m_pendingChanges.insert(userId, PendingChange{true, serial});
    }
    for (const qint64 userId : before) {
        if (!ticked.contains(userId))
            m_pendingChanges.insert(userId, PendingChange{false, serial});
    }
    using namespace client_server_protocol;
    // The request carries the whole resulting set. If another user has meanwhile added 4, so that
    // 1, 2 and 4 are stored, the edit above sends 2, 3 and 4.
    RequestWatcher *watcher = m_viewContext->network()->sendUserTriggeredRequest(
        SetIssueAssigneesRequest(Request::nextRequestId(), m_textMessageId, withPendingChanges(storedAssignees())),
        this);
    // With no watcher no answer can arrive, so the ticks go back at once.
    if (!watcher) {
        dropPendingChanges(serial);
        return;
    }
    // A refusal or a request that ends unanswered leaves the stored state; a success
    // is confirmed by the update of the message that follows it.
    const QPointer<SetIssueAssigneesDialog> self(this);
    // Both handlers run after this function has returned, so the flag they share lives on the
    // heap.
    const auto accepted = std::make_shared<bool>(false);
    connect(watcher, &RequestWatcher::response, this, [self, serial, accepted](const Response &response) {
        *accepted = !response.error().hasError();
        if (self && !*accepted)
            self->dropPendingChanges(serial);
    });
    // Catches a request that ends without a response. After a refusal the entries are already gone
    // and the second call changes nothing; after a success the flag keeps them for
    // onTextMessageUpdated.
    connect(watcher, &QObject::destroyed, this, [self, serial, accepted] {
        if (self && !*accepted)
            self->dropPendingChanges(serial);
    });
}

} // namespace text_message_view_kit
