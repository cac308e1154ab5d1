#pragma once

#include <QWidget>

class MButton;
class MTextField;
class ViewContext;

namespace client_server_protocol {
class Response;
}

namespace room_actions_impl {

// Names the copy of a group chat (its members, not its messages); the copy opens by
// itself once the server made it.
class ClonePublicRoomDialog : public QWidget
{
    Q_OBJECT

public:
    ClonePublicRoomDialog(qint64 roomIdToClone, ViewContext *viewContext, QWidget *parent);

    QSize sizeHint() const override;

    static void popup(qint64 roomIdToClone, ViewContext *viewContext);
    static QString titleText();

    MTextField *nameField() const { return m_nameField; }
    MButton *cloneButton() const { return m_cloneButton; }

private slots:
    void adjustControls();
    void doClonePublicRoom();
    void onResponse(const client_server_protocol::Response &response);

private:
    qint64 m_roomIdToClone;
    ViewContext *m_viewContext;
    MTextField *m_nameField;
    MButton *m_cloneButton;
};

} // namespace room_actions_impl
