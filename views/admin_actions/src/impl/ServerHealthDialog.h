#pragma once

#include <QWidget>

class GreenTimer;
class QLabel;
class ViewContext;

namespace client_server_protocol {
class NetworkMessage;
class ServerHealthResponse;
} // namespace client_server_protocol

namespace admin_actions_impl {

// The server's version, protocol range, uptime, connection and session counts, CPU, RAM
// and disk use; asked for on opening and every 5 s while the profile is logged in.
class ServerHealthDialog : public QWidget
{
public:
    static constexpr int PollIntervalMs = 5000;

    ServerHealthDialog(ViewContext *viewContext, QWidget *parent);

    static void popup(ViewContext *viewContext);
    static QString titleText();
    static QString toHtml(const client_server_protocol::ServerHealthResponse &response);

    void sendServerHealthRequestIfLoggedIn();
    void onIncomingMessage(const client_server_protocol::NetworkMessage &message);

    QSize sizeHint() const override;

private:
    void sendServerHealthRequest();

    ViewContext *m_viewContext;
    QLabel *m_label;
    GreenTimer *m_timer;
};

} // namespace admin_actions_impl
