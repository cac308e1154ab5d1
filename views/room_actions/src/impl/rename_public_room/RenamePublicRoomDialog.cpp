/*
 * Lets the user edit a room's name and sends the trimmed result as a request. The Rename button,
 * the Return key and the unsaved-changes guard all lead to saveAndClose, which therefore does its
 * own checks. popup is the entry that ties a dialog to its room and profile.
 */
#include "impl/rename_public_room/RenamePublicRoomDialog.h"

#include "impl/Msg.h"
#include "impl/public_room_name/PublicRoomNameDialogSize.h"
#include "impl/public_room_name/PublicRoomNameEdit.h"

#include "Engine.h"
#include "EntityAccents.h"
#include "Model.h"
#include "Network.h"
#include "Room.h"
#include "RoomEngine.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "dpi/DpiInfo.h"
#include "internationalization/TrCommon.h"
#include "prime/StringUtil.h"
#include "room/RenamePublicRoomRequest.h"
#include "widgets/button/MButton.h"
#include "widgets/layout/FormLayout.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/unsaved_changes/UnsavedChangesGuard.h"

#include <QDebug>

namespace room_actions_impl {

namespace {

constexpr int ButtonSpacingInDip = 10;

} // namespace

RenamePublicRoomDialog::RenamePublicRoomDialog(qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
    , m_nameEdit(new PublicRoomNameEdit(roomId, viewContext->model()->engine(), this))
    , m_renameButton(new MButton(this))
{
    const QString storedName = viewContext->model()->engine()->roomEngine()->findRoomByRoomId(roomId).roomName();
    setWindowTitle(storedName + QStringLiteral(" - ") + titleText());
    m_renameButton->setText(TrCommon::rename());
    m_nameEdit->setLabelText(Msg::groupChatName());
    // Selected as a whole, so that typing replaces the old name.
    m_nameEdit->selectAll();
    auto *layout = new FormLayout(this);
    layout->addWidget(m_nameEdit);
    layout->addSpacing(DpiInfo(this).dipToLogicalY(ButtonSpacingInDip));
    layout->addButtonBar(m_renameButton);
    layout->addStretch();
    // Only adjustControls enables the button, and it runs on an edit, so an untouched name cannot
    // be submitted by a click.
    m_renameButton->setEnabled(false);
    connect(m_nameEdit, &PublicRoomNameEdit::textChanged, this, &RenamePublicRoomDialog::adjustControls);
    connect(m_nameEdit, &PublicRoomNameEdit::returnPressed, this, &RenamePublicRoomDialog::saveAndClose);
    connect(m_renameButton, &MButton::clicked, this, &RenamePublicRoomDialog::saveAndClose);
    m_guard = new UnsavedChangesGuard(this);
    m_guard->watch(m_nameEdit);
    connect(m_guard, &UnsavedChangesGuard::saveRequested, this, &RenamePublicRoomDialog::saveAndClose);
    m_nameEdit->setFocusLater();
    EntityAccents::instance(viewContext)->registerEntityAccenter(EntityType::Room, roomId, this);
}

QSize RenamePublicRoomDialog::sizeHint() const
{
    return publicRoomNameDialogSizeHint(this, QWidget::sizeHint());
}

void RenamePublicRoomDialog::popup(qint64 roomId, ViewContext *viewContext)
{
    // Q_FUNC_INFO must be read here and not in the lambda below, where it would name the lambda.
    // With the profile and the room id in the key, each room has its own dialog.
    const ToolWidgetKey key(StringUtil::fullClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)),
                            viewContext->profile()->profileName(), roomId);
    ToolWidget::popup([roomId, viewContext] { return new RenamePublicRoomDialog(roomId, viewContext, nullptr); },
                      viewContext->hostForToolWidget(), key);
}

QString RenamePublicRoomDialog::titleText()
{
    return Msg::renameThisGroupChat();
}

void RenamePublicRoomDialog::adjustControls()
{
    // Only blankness counts here. A name of 257 characters leaves the button enabled, and the
    // length is left to the server.
    m_renameButton->setEnabled(!m_nameEdit->text().trimmed().isEmpty());
}

void RenamePublicRoomDialog::saveAndClose()
{
    const QString name = m_nameEdit->text().trimmed();
    // Return and the guard get here even while the button is disabled, so blank text is stopped
    // again and the dialog stays open.
    if (name.isEmpty()) {
        qCritical() << "The roomName is empty";
        return;
    }
    // Compared with the name stored now, not the one at opening: " Design  " trims to "Design" and
    // sends nothing.
    if (name != m_viewContext->model()->engine()->roomEngine()->findRoomByRoomId(m_roomId).roomName()) {
        // The view context follows the request: the dialog is gone before the answer.
        m_viewContext->network()->sendUserTriggeredRequest(
            client_server_protocol::RenamePublicRoomRequest(client_server_protocol::Request::nextRequestId(), m_roomId,
                                                            name),
            m_viewContext);
    }
    // Has to come before close(), so that closing does not ask about unsaved changes.
    m_guard->setUnsavedChangesBoxRequired(false);
    close();
}

} // namespace room_actions_impl
