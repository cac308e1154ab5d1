#pragma once

#include "server_property/server_push_notification_options/TestPushNotificationRequest.h"

#include <QWidget>

class MButton;
class ViewContext;

namespace admin_actions_impl {

// Asks the server for a test push notification to oneself or to every user.
class TestPushNotificationsBox : public QWidget
{
public:
    TestPushNotificationsBox(ViewContext *viewContext, QWidget *parent);

    void sendTestPushNotificationRequest(client_server_protocol::TestPushNotificationRequest::PushNotificationTarget target);

    MButton *myselfButton() const { return m_myselfButton; }
    MButton *allUsersButton() const { return m_allUsersButton; }

private:
    ViewContext *m_viewContext;
    MButton *m_myselfButton;
    MButton *m_allUsersButton;
};

} // namespace admin_actions_impl
