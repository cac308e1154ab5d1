#pragma once

#include <QWidget>

class MButton;
class QTextBrowser;
class ViewContext;

namespace client_server_protocol {
class NetworkMessage;
class Response;
class ServerCrashReportsResponse;
} // namespace client_server_protocol

namespace admin_actions_impl {

class DeleteServerCrashReportsAction;

// The crash reports the server keeps, with Copy (as plain text) and Clear (delete them
// all on the server). Refreshed after every login and every deletion.
class ServerCrashReportsWidget : public QWidget
{
public:
    static constexpr int ReportLimit = 10;

    ServerCrashReportsWidget(ViewContext *viewContext, QWidget *parent);

    static void popup(ViewContext *viewContext);
    static QString toHtml(const client_server_protocol::ServerCrashReportsResponse &response);

    void refresh();
    void sendServerCrashReportsRequest();
    void onResponse(const client_server_protocol::Response &response);
    void onNetworkMessage(const client_server_protocol::NetworkMessage &message);

    QSize sizeHint() const override;

private:
    ViewContext *m_viewContext;
    MButton *m_copyButton;
    MButton *m_clearButton;
    QTextBrowser *m_browser;
    DeleteServerCrashReportsAction *m_deleteAction;
};

} // namespace admin_actions_impl
