#pragma once

#include "ServerPushNotificationOptions.h"
#include "widgets/check/MCheckBox.h"

class ViewContext;

namespace client_server_protocol {
class NetworkMessage;
}

namespace admin_actions_impl {

// Push notifications for both platforms at once, saved on every click. The record sent
// is the last one received with its two platform flags changed.
class EnablePushNotificationsCheckBox : public MCheckBox
{
    Q_OBJECT

public:
    EnablePushNotificationsCheckBox(ViewContext *viewContext, QWidget *parent);

    void onNetworkMessage(const client_server_protocol::NetworkMessage &message);

protected:
    void onClicked() override;

private:
    ViewContext *m_viewContext;
    ServerPushNotificationOptions m_lastReceivedOptions = ServerPushNotificationOptions::defaultValue();
};

} // namespace admin_actions_impl
