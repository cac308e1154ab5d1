#pragma once

#include "impl/WizardPage.h"

class EngineEvent;
class MButton;
class SelectRoomsWidget;

namespace client_server_protocol {
class Response;
}

namespace user_creation_wizard_impl {

// The last step: existing group chats to add the new user to, by one request. The chats
// he already belongs to are not offered, following the local data.
class AddUserToExistingChatsFormPage : public WizardPage
{
    Q_OBJECT

public:
    explicit AddUserToExistingChatsFormPage(UserCreationWizardImpl *wizard);

    QString title() const override;

    SelectRoomsWidget *selectRoomsWidget() const { return m_selectRoomsWidget; }
    MButton *skipButton() const { return m_skipButton; }
    MButton *addButton() const { return m_addButton; }

private:
    void updateSelectRoomsWidget();
    void onEngineEvent(const EngineEvent &event);
    void adjustControls();
    void onSkipThisStepButtonClicked();
    void onAddUserToSelectedChatsButtonClicked();
    void onAddUserToPublicRoomsResponse(const client_server_protocol::Response &response);

    SelectRoomsWidget *m_selectRoomsWidget;
    MButton *m_skipButton;
    MButton *m_addButton;
};

} // namespace user_creation_wizard_impl
