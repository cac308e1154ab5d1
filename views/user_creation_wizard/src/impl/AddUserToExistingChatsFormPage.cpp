/*
 * Offers public rooms for selection and sends the chosen ids in one request, whose answer decides
 * between the error page and the success page. The user's id and name come from the wizard, so an
 * earlier step must have stored them before this page is built. While the page is shown, engine
 * events about the user's room memberships refresh the exclusions, and selection changes drive the
 * add button.
 */
#include "impl/AddUserToExistingChatsFormPage.h"

#include "impl/AddUserToExistingChatsErrorPage.h"
#include "impl/AddUserToExistingChatsSuccessPage.h"
#include "impl/Msg.h"
#include "impl/UserCreationWizardImpl.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "Network.h"
#include "RequestWatcher.h"
#include "RoomEngine.h"
#include "SelectRoomsWidget.h"
#include "ViewContext.h"
#include "user_to_room_relation/AddUserToPublicRoomsRequest.h"
#include "user_to_room_relation/AddUserToPublicRoomsResponse.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/layout/FormLayout.h"

namespace user_creation_wizard_impl {

namespace csp = client_server_protocol;

AddUserToExistingChatsFormPage::AddUserToExistingChatsFormPage(UserCreationWizardImpl *wizard)
    : WizardPage(wizard)
    , m_selectRoomsWidget(SelectRoomsWidget::createImpl(wizard->viewContext(), this))
    , m_skipButton(new MButton(Msg::skipThisStep(), this))
    , m_addButton(new MButton(Msg::addUserToSelectedChats(), this))
{
    // The same room type is used for the exclusions in updateSelectRoomsWidget; changing one
    // without the other would offer rooms whose members are not checked.
    m_selectRoomsWidget->setRoomTypes(FlatSet<RoomType>{RoomType(RoomType::Public)});
    m_skipButton->setStyle(MButtonStyleLink::global());
    auto *layout = new FormLayout(this);
    layout->addWidget(m_selectRoomsWidget);
    layout->addButtonBar(m_skipButton, m_addButton);
    layout->addStretch(1);
    updateSelectRoomsWidget();
    connect(viewContext()->model()->engine(), &Engine::engineEvent, this, &AddUserToExistingChatsFormPage::onEngineEvent);
    connect(m_selectRoomsWidget, &SelectRoomsWidget::selectedRoomIdsChanged, this,
            &AddUserToExistingChatsFormPage::adjustControls);
    connect(m_skipButton, &MButton::clicked, this, &AddUserToExistingChatsFormPage::onSkipThisStepButtonClicked);
    connect(m_addButton, &MButton::clicked, this, &AddUserToExistingChatsFormPage::onAddUserToSelectedChatsButtonClicked);
    // Needed once by hand, so that the add button's state is right before the first selection
    // change arrives.
    adjustControls();
}

QString AddUserToExistingChatsFormPage::title() const
{
    return Msg::addUserToGroupChats().arg(wizard()->userName());
}

void AddUserToExistingChatsFormPage::updateSelectRoomsWidget()
{
    // The set is rebuilt from the engine's current relations instead of being patched, so a
    // created and a deleted relation are handled by the same code. A user without public rooms
    // gives an empty set, which clears earlier exclusions.
    FlatSet<qint64> excluded;
    const RoomSet rooms = viewContext()->model()->engine()->roomEngine()->roomsByUserIdAndRoomType(
        wizard()->userId(), RoomType(RoomType::Public));
    for (const Room &room : rooms)
        excluded.insert(room.roomId());
    m_selectRoomsWidget->setRoomsExcludedFromSelection(excluded);
}

void AddUserToExistingChatsFormPage::onEngineEvent(const EngineEvent &event)
{
    // -1 stands for an event that is not about a membership. An event's type must be tested before
    // the cast, because the user id exists only in the two derived event classes.
    qint64 userId = -1;
    if (event.type() == EngineEventType::UserToRoomRelationCreated)
        userId = static_cast<const UserToRoomRelationCreatedEngineEvent &>(event).userId();
    else if (event.type() == EngineEventType::UserToRoomRelationDeleted)
        userId = static_cast<const UserToRoomRelationDeletedEngineEvent &>(event).userId();
    if (userId != -1 && userId == wizard()->userId())
        updateSelectRoomsWidget();
}

void AddUserToExistingChatsFormPage::adjustControls()
{
    m_addButton->setEnabled(!m_selectRoomsWidget->selectedRoomIds().isEmpty());
}

void AddUserToExistingChatsFormPage::onSkipThisStepButtonClicked()
{
    wizard()->end();
}

void AddUserToExistingChatsFormPage::onAddUserToSelectedChatsButtonClicked()
{
    // Blocks a second click while the request is under way. Nothing here enables the page again,
    // since both outcomes of the response replace it with another page.
    setEnabled(false);
    RequestWatcher *watcher = viewContext()->network()->sendUserTriggeredRequest(
        csp::AddUserToPublicRoomsRequest(csp::Request::nextRequestId(), wizard()->userId(),
                                         m_selectRoomsWidget->selectedRoomIds()),
        this);
    // The refusal gets its own wizard page, so the watcher is told not to show it as well.
    watcher->setShowResponseErrorToUser(false);
    connect(watcher, &RequestWatcher::response, this, &AddUserToExistingChatsFormPage::onAddUserToPublicRoomsResponse);
}

void AddUserToExistingChatsFormPage::onAddUserToPublicRoomsResponse(const csp::Response &response)
{
    // The error has to be ruled out before the cast below, which reads fields of the successful
    // answer.
    if (response.error().hasError()) {
        wizard()->setCurrentPage(new AddUserToExistingChatsErrorPage(response.error().errorText(), wizard()));
        return;
    }
    // The success page gets the room ids reported by the server, not the ones selected here, so
    // the two may differ: with 3, 5 and 8 selected and 3 and 8 reported, it lists two chats.
    wizard()->setCurrentPage(new AddUserToExistingChatsSuccessPage(
        static_cast<const csp::AddUserToPublicRoomsResponse &>(response).userAddedToRoomIds(), wizard()));
}

} // namespace user_creation_wizard_impl
