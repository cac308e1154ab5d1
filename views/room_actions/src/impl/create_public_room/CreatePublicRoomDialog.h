/*
 * Declares the dialog that names and requests a new group chat. The static popup is the usual way
 * in; the slots then carry the work from the edited text to the response.
 */
#pragma once

#include <QWidget>

class MButton;
class ViewContext;

namespace client_server_protocol {
class Response;
}

namespace room_actions_impl {

class PublicRoomNameEdit;

// Names a new group chat; the room opens by itself once the server made it.
class CreatePublicRoomDialog : public QWidget
{
    Q_OBJECT

public:
    CreatePublicRoomDialog(ViewContext *viewContext, QWidget *parent);

    QSize sizeHint() const override;

    static void popup(ViewContext *viewContext);
    static QString titleText();

    PublicRoomNameEdit *nameEdit() const { return m_nameEdit; }
    MButton *createButton() const { return m_createButton; }

private slots:
    void adjustControls();
    void doCreatePublicRoom();
    // Does not check the name itself, so it should be reached through doCreatePublicRoom.
    void sendCreatePublicRoomRequest();
    void onResponse(const client_server_protocol::Response &response);

private:
    ViewContext *m_viewContext;
    PublicRoomNameEdit *m_nameEdit;
    MButton *m_createButton;
};

} // namespace room_actions_impl
