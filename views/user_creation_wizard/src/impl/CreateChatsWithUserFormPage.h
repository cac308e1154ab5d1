#pragma once

#include "impl/WizardPage.h"

class MButton;
class QCheckBox;

namespace client_server_protocol {
class Response;
}

namespace user_creation_wizard_impl {

class RoomNameTextField;

// The second step: a private chat with the new user and a group chat holding him, made by
// up to three requests, each sent once the previous one was answered.
class CreateChatsWithUserFormPage : public WizardPage
{
    Q_OBJECT

public:
    explicit CreateChatsWithUserFormPage(UserCreationWizardImpl *wizard);

    QString title() const override;

    QCheckBox *privateChatCheckBox() const { return m_privateChatCheckBox; }
    QCheckBox *groupChatCheckBox() const { return m_groupChatCheckBox; }
    RoomNameTextField *groupChatNameField() const { return m_groupChatNameField; }
    MButton *skipButton() const { return m_skipButton; }
    MButton *createChatsButton() const { return m_createChatsButton; }

private:
    void adjustControls();
    void onSkipThisStepButtonClicked();
    void onCreateChatsButtonClicked();
    void sendCreatePrivateRoomRequestToServer();
    void sendCreatePublicRoomRequestToServer();
    void onCreatePrivateRoomResponseFromServer(const client_server_protocol::Response &response);
    void onCreatePublicRoomResponseFromServer(const client_server_protocol::Response &response);
    void onAddUserToPublicRoomResponseFromServer(const client_server_protocol::Response &response);
    void showError(const client_server_protocol::Response &response);

    qint64 m_privateRoomId = -1;
    qint64 m_publicRoomId = -1;
    QCheckBox *m_privateChatCheckBox;
    QCheckBox *m_groupChatCheckBox;
    RoomNameTextField *m_groupChatNameField;
    MButton *m_skipButton;
    MButton *m_createChatsButton;
};

} // namespace user_creation_wizard_impl
