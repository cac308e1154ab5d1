/*
 * Asks for the name of a new group chat and requests its creation. Edits to the field switch the
 * button on or off; a click or the Return key leads through a check for an empty name to the
 * sending of the request. The response is passed to a handler that shows the created room, and the
 * dialog closes. The opening method keys the tool widget by class and profile.
 */
#include "impl/create_public_room/CreatePublicRoomDialog.h"

#include "impl/Msg.h"
#include "impl/public_room_name/PublicRoomNameDialogSize.h"
#include "impl/create_public_room/CreatePublicRoomResponseHandler.h"
#include "impl/public_room_name/PublicRoomNameEdit.h"

#include "Model.h"
#include "Network.h"
#include "RequestWatcher.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "dpi/DpiInfo.h"
#include "internationalization/TrCommon.h"
#include "prime/StringUtil.h"
#include "room/CreatePublicRoomRequest.h"
#include "widgets/button/MButton.h"
#include "widgets/layout/FormLayout.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QDebug>
#include <QGuiApplication>

namespace room_actions_impl {

namespace {

constexpr int ButtonSpacingInDip = 10;

} // namespace

CreatePublicRoomDialog::CreatePublicRoomDialog(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
    , m_nameEdit(new PublicRoomNameEdit(viewContext->model()->engine(), this))
    , m_createButton(new MButton(this))
{
    setWindowTitle(titleText() + QStringLiteral(" - ") + QGuiApplication::applicationDisplayName());
    m_createButton->setText(TrCommon::create());
    m_nameEdit->setLabelText(Msg::groupChatName());
    m_nameEdit->setInfoText(Msg::groupChatInfo());
    // Closing also deletes the dialog, together with its child widgets and its connections.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new FormLayout(this);
    layout->addWidget(m_nameEdit);
    // The gap is given in device-independent units and converted for the screen of this dialog, so
    // it keeps its apparent size at other scalings.
    layout->addSpacing(DpiInfo(this).dipToLogicalY(ButtonSpacingInDip));
    layout->addButtonBar(m_createButton);
    layout->addStretch();
    connect(m_nameEdit, &PublicRoomNameEdit::textChanged, this, &CreatePublicRoomDialog::adjustControls);
    connect(m_nameEdit, &PublicRoomNameEdit::returnPressed, this, &CreatePublicRoomDialog::doCreatePublicRoom);
    connect(m_createButton, &MButton::clicked, this, &CreatePublicRoomDialog::doCreatePublicRoom);
    // Sets the button's first state, since the signal reports only later edits; an empty field
    // leaves it disabled.
    adjustControls();
    m_nameEdit->setFocusLater();
}

QSize CreatePublicRoomDialog::sizeHint() const
{
    return publicRoomNameDialogSizeHint(this, QWidget::sizeHint());
}

void CreatePublicRoomDialog::popup(ViewContext *viewContext)
{
    // No room id goes into the key, unlike the one for cloning: there is no source room, so one
    // key serves a whole profile.
    const ToolWidgetKey key(StringUtil::fullClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)),
                            viewContext->profile()->profileName());
    ToolWidget::popup([viewContext] { return new CreatePublicRoomDialog(viewContext, nullptr); },
                      viewContext->hostForToolWidget(), key);
}

QString CreatePublicRoomDialog::titleText()
{
    return Msg::createGroupChat();
}

void CreatePublicRoomDialog::adjustControls()
{
    // Only a name with something other than white space counts: three spaces leave the button
    // disabled, while " Team " enables it and is sent as "Team".
    m_createButton->setEnabled(!m_nameEdit->text().trimmed().isEmpty());
}

void CreatePublicRoomDialog::doCreatePublicRoom()
{
    // Needed although the button is disabled for such names, because the Return key is connected
    // here directly.
    if (m_nameEdit->text().trimmed().isEmpty()) {
        qCritical() << "The roomName is empty";
        return;
    }
    sendCreatePublicRoomRequest();
}

void CreatePublicRoomDialog::sendCreatePublicRoomRequest()
{
    // The text is trimmed again because the field still holds it as typed. Each request takes a
    // fresh id.
    RequestWatcher *watcher = m_viewContext->network()->sendUserTriggeredRequest(
        client_server_protocol::CreatePublicRoomRequest(client_server_protocol::Request::nextRequestId(),
                                                        m_nameEdit->text().trimmed()),
        this);
    connect(watcher, &RequestWatcher::response, this, &CreatePublicRoomDialog::onResponse);
}

void CreatePublicRoomDialog::onResponse(const client_server_protocol::Response &response)
{
    // The cast relies on this slot being connected only to the watcher of a create request. The
    // handler is given the view context because the dialog may be gone before the new room is
    // stored.
    new CreatePublicRoomResponseHandler(static_cast<const client_server_protocol::CreatePublicRoomResponse &>(response),
                                        m_viewContext);
    close();
}

} // namespace room_actions_impl
