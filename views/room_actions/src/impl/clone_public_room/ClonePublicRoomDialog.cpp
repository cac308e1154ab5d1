/*
 * Asks for a name and sends a request to clone a room under it. The button and the Return key lead
 * to the same slot, which trims and checks the name, sends the request and waits for the response.
 * The response goes to a handler that shows the new room, and the dialog closes. A static popup
 * method opens the dialog in a tool widget, keyed by profile and room.
 */
#include "impl/clone_public_room/ClonePublicRoomDialog.h"

#include "impl/Msg.h"
#include "impl/public_room_name/PublicRoomNameDialogSize.h"
#include "impl/clone_public_room/ClonePublicRoomResponseHandler.h"

#include "Engine.h"
#include "EntityAccents.h"
#include "Model.h"
#include "Network.h"
#include "RequestWatcher.h"
#include "Room.h"
#include "RoomEngine.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "prime/StringUtil.h"
#include "room/ClonePublicRoomRequest.h"
#include "widgets/button/MButton.h"
#include "widgets/layout/FormLayout.h"
#include "widgets/text_field/MTextField.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QDebug>
#include <QGuiApplication>

namespace room_actions_impl {

ClonePublicRoomDialog::ClonePublicRoomDialog(qint64 roomIdToClone, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_roomIdToClone(roomIdToClone)
    , m_viewContext(viewContext)
    , m_nameField(new MTextField(this))
    , m_cloneButton(new MButton(Msg::clone(), this))
{
    setWindowTitle(titleText() + QStringLiteral(" - ") + QGuiApplication::applicationDisplayName());
    m_nameField->setLabelText(Msg::clonedRoomName());
    m_nameField->setInfoText(Msg::cloneInfo());
    // Suggests a name made of a prefix and the source room's present name; it is read once and
    // does not follow a later rename.
    m_nameField->setText(Msg::clonedFrom()
                         + viewContext->model()->engine()->roomEngine()->findRoomByRoomId(roomIdToClone).roomName());
    // The dialog deletes itself on close, so a pointer to it must not be kept beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new FormLayout(this);
    layout->addWidget(m_nameField);
    layout->addButtonBar(m_cloneButton);
    layout->addStretch();
    connect(m_nameField, &MTextField::textChanged, this, &ClonePublicRoomDialog::adjustControls);
    connect(m_nameField, &MTextField::returnPressed, this, &ClonePublicRoomDialog::doClonePublicRoom);
    connect(m_cloneButton, &MButton::clicked, this, &ClonePublicRoomDialog::doClonePublicRoom);
    // The text was set before the signal was connected, so the button's first state is worked out
    // here.
    adjustControls();
    EntityAccents::instance(viewContext)->registerEntityAccenter(EntityType::Room, roomIdToClone, this);
}

QSize ClonePublicRoomDialog::sizeHint() const
{
    return publicRoomNameDialogSizeHint(this, QWidget::sizeHint());
}

void ClonePublicRoomDialog::popup(qint64 roomIdToClone, ViewContext *viewContext)
{
    // Q_FUNC_INFO has to be read in this method, as inside the lambda it would name the lambda.
    // The room id is part of the key: rooms 5 and 7 get different keys, while asking twice for
    // room 5 gives the same one.
    const ToolWidgetKey key(StringUtil::fullClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)),
                            viewContext->profile()->profileName(), roomIdToClone);
    ToolWidget::popup([roomIdToClone, viewContext] { return new ClonePublicRoomDialog(roomIdToClone, viewContext, nullptr); },
                      viewContext->hostForToolWidget(), key);
}

QString ClonePublicRoomDialog::titleText()
{
    return Msg::cloneThisChatRoom();
}

void ClonePublicRoomDialog::adjustControls()
{
    m_cloneButton->setEnabled(!m_nameField->text().trimmed().isEmpty());
}

void ClonePublicRoomDialog::doClonePublicRoom()
{
    const QString name = m_nameField->text().trimmed();
    // The Return key reaches this slot even while the button is disabled, so the name is checked
    // again.
    if (name.isEmpty()) {
        qCritical() << "The roomName is empty";
        return;
    }
    RequestWatcher *watcher = m_viewContext->network()->sendUserTriggeredRequest(
        client_server_protocol::ClonePublicRoomRequest(client_server_protocol::Request::nextRequestId(),
                                                       m_roomIdToClone, name),
        this);
    // With the dialog as receiver, the connection ends when the dialog is destroyed.
    connect(watcher, &RequestWatcher::response, this, &ClonePublicRoomDialog::onResponse);
}

void ClonePublicRoomDialog::onResponse(const client_server_protocol::Response &response)
{
    // The cast is unchecked and relies on this slot being connected only to the watcher of a clone
    // request. The handler gets the view context, not the dialog, since the dialog is closed right
    // after.
    new ClonePublicRoomResponseHandler(static_cast<const client_server_protocol::ClonePublicRoomResponse &>(response),
                                       m_viewContext);
    close();
}

} // namespace room_actions_impl
