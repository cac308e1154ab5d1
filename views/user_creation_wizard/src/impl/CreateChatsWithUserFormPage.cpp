/*
 * Runs a chain of requests in which each response handler starts the next one or installs the page
 * that follows. The private room comes first if ticked, then the group room, then the request that
 * puts the user into the group room. Ids gathered on the way are kept in two members, with -1 for
 * a room that was not created, and handed to the success page at the end. A refusal at any point
 * stops the chain and leads to the error page, while skipping goes directly to the step for
 * existing chats.
 */
#include "impl/CreateChatsWithUserFormPage.h"

#include "impl/AddUserToExistingChatsFormPage.h"
#include "impl/CreateChatsWithUserErrorPage.h"
#include "impl/CreateChatsWithUserSuccessPage.h"
#include "impl/Msg.h"
#include "impl/RoomNameTextField.h"
#include "impl/UserCreationWizardImpl.h"

#include "Network.h"
#include "RequestWatcher.h"
#include "ViewContext.h"
#include "room/CreatePrivateRoomRequest.h"
#include "room/CreatePrivateRoomResponse.h"
#include "room/CreatePublicRoomRequest.h"
#include "room/CreatePublicRoomResponse.h"
#include "user_to_room_relation/AddUserToPublicRoomRequest.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/layout/FormLayout.h"

#include <QCheckBox>

namespace user_creation_wizard_impl {

namespace csp = client_server_protocol;

CreateChatsWithUserFormPage::CreateChatsWithUserFormPage(UserCreationWizardImpl *wizard)
    : WizardPage(wizard)
    , m_privateChatCheckBox(new QCheckBox(Msg::createPrivateChat().arg(wizard->userName()), this))
    , m_groupChatCheckBox(new QCheckBox(Msg::createGroupChat().arg(wizard->userName()), this))
    , m_groupChatNameField(new RoomNameTextField(this))
    , m_skipButton(new MButton(Msg::skipThisStep(), this))
    , m_createChatsButton(new MButton(Msg::createChatsButton(), this))
{
    // The initial values are set before the signals are connected, so the call to adjustControls
    // at the end of the constructor is what first brings the controls into line.
    m_privateChatCheckBox->setChecked(true);
    m_groupChatNameField->setText(Msg::meetingWith().arg(wizard->userName()));
    m_skipButton->setStyle(MButtonStyleLink::global());
    auto *layout = new FormLayout(this);
    layout->addWidget(m_privateChatCheckBox);
    layout->addWidget(m_groupChatCheckBox);
    layout->addWidget(m_groupChatNameField);
    layout->addButtonBar(m_skipButton, m_createChatsButton);
    layout->addStretch(1);
    connect(m_privateChatCheckBox, &QCheckBox::toggled, this, &CreateChatsWithUserFormPage::adjustControls);
    connect(m_groupChatCheckBox, &QCheckBox::toggled, this, &CreateChatsWithUserFormPage::adjustControls);
    connect(m_groupChatNameField, &MTextField::textChanged, this, &CreateChatsWithUserFormPage::adjustControls);
    connect(m_skipButton, &MButton::clicked, this, &CreateChatsWithUserFormPage::onSkipThisStepButtonClicked);
    connect(m_createChatsButton, &MButton::clicked, this, &CreateChatsWithUserFormPage::onCreateChatsButtonClicked);
    adjustControls();
}

QString CreateChatsWithUserFormPage::title() const
{
    return Msg::createChatsWithTheUser();
}

void CreateChatsWithUserFormPage::adjustControls()
{
    // The name counts only while a group chat is wanted: an invalid name with just the private box
    // ticked leaves the button enabled, but ticking the group box as well disables it. With
    // neither box ticked it is disabled whatever the name.
    const bool isGroupChat = m_groupChatCheckBox->isChecked();
    m_groupChatNameField->setEnabled(isGroupChat);
    m_createChatsButton->setEnabled((m_privateChatCheckBox->isChecked() || isGroupChat)
                                    && (!isGroupChat || m_groupChatNameField->isTextValid()));
}

void CreateChatsWithUserFormPage::onSkipThisStepButtonClicked()
{
    wizard()->setCurrentPage(new AddUserToExistingChatsFormPage(wizard()));
}

void CreateChatsWithUserFormPage::onCreateChatsButtonClicked()
{
    // Besides preventing a second click, this keeps the user from editing the form during the
    // chain. The group check box and the name are read again after the private room's response, so
    // they must still hold what was confirmed.
    setEnabled(false);
    // Starts just the first request. With both boxes ticked the group room is requested later,
    // from the private room's response handler; with neither, the step is treated as skipped.
    if (m_privateChatCheckBox->isChecked())
        sendCreatePrivateRoomRequestToServer();
    else if (m_groupChatCheckBox->isChecked())
        sendCreatePublicRoomRequestToServer();
    else
        onSkipThisStepButtonClicked();
}

void CreateChatsWithUserFormPage::sendCreatePrivateRoomRequestToServer()
{
    RequestWatcher *watcher = viewContext()->network()->sendUserTriggeredRequest(
        csp::CreatePrivateRoomRequest(csp::Request::nextRequestId(), wizard()->userId()), this);
    // Errors are shown by showError on a wizard page, so the watcher must not display them too.
    watcher->setShowResponseErrorToUser(false);
    connect(watcher, &RequestWatcher::response, this, &CreateChatsWithUserFormPage::onCreatePrivateRoomResponseFromServer);
}

void CreateChatsWithUserFormPage::sendCreatePublicRoomRequestToServer()
{
    // The request carries the name alone and no user, which is why another request has to follow
    // its answer.
    RequestWatcher *watcher = viewContext()->network()->sendUserTriggeredRequest(
        csp::CreatePublicRoomRequest(csp::Request::nextRequestId(), m_groupChatNameField->text()), this);
    watcher->setShowResponseErrorToUser(false);
    connect(watcher, &RequestWatcher::response, this, &CreateChatsWithUserFormPage::onCreatePublicRoomResponseFromServer);
}

void CreateChatsWithUserFormPage::onCreatePrivateRoomResponseFromServer(const csp::Response &response)
{
    // Returning here ends the chain: a group chat that was also ticked is then not requested.
    if (response.error().hasError()) {
        showError(response);
        return;
    }
    // Kept in a member because, with a group chat to come, the success page is built two responses
    // later.
    m_privateRoomId = static_cast<const csp::CreatePrivateRoomResponse &>(response).createdRoomId();
    // Without a group chat this was the last request, and -1 tells the success page that there is
    // no such room.
    if (m_groupChatCheckBox->isChecked())
        sendCreatePublicRoomRequestToServer();
    else
        wizard()->setCurrentPage(new CreateChatsWithUserSuccessPage(m_privateRoomId, -1, wizard()));
}

void CreateChatsWithUserFormPage::onCreatePublicRoomResponseFromServer(const csp::Response &response)
{
    // A private room created earlier in the chain is not undone here, and its id does not reach
    // the error page.
    if (response.error().hasError()) {
        showError(response);
        return;
    }
    // The id must be stored before the next request is built, since that request names the room
    // the user is added to. The success page waits for that answer too.
    m_publicRoomId = static_cast<const csp::CreatePublicRoomResponse &>(response).createdRoomId();
    RequestWatcher *watcher = viewContext()->network()->sendUserTriggeredRequest(
        csp::AddUserToPublicRoomRequest(csp::Request::nextRequestId(), wizard()->userId(), m_publicRoomId), this);
    watcher->setShowResponseErrorToUser(false);
    connect(watcher, &RequestWatcher::response, this, &CreateChatsWithUserFormPage::onAddUserToPublicRoomResponseFromServer);
}

void CreateChatsWithUserFormPage::onAddUserToPublicRoomResponseFromServer(const csp::Response &response)
{
    if (response.error().hasError()) {
        showError(response);
        return;
    }
    // The private id is still -1 if that box was not ticked: a group room 42 alone arrives as -1
    // and 42.
    wizard()->setCurrentPage(new CreateChatsWithUserSuccessPage(m_privateRoomId, m_publicRoomId, wizard()));
}

void CreateChatsWithUserFormPage::showError(const csp::Response &response)
{
    wizard()->setCurrentPage(new CreateChatsWithUserErrorPage(response.error().errorText(), wizard()));
}

} // namespace user_creation_wizard_impl
