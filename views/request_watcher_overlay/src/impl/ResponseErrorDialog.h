#pragma once

#include <QWidget>

class ViewContext;

namespace client_server_protocol {
class Response;
}

namespace request_watcher_overlay_impl {

// Shows the error of a refused request; one per profile.
class ResponseErrorDialog : public QWidget
{
public:
    explicit ResponseErrorDialog(const client_server_protocol::Response &response);

    // An open dialog of the profile is raised and keeps its text.
    static void popup(const client_server_protocol::Response &response, ViewContext *viewContext);
    static QString titleText();
    // The server's text is escaped: it is shown as it is, never as markup or a link.
    static QString explanationText(const client_server_protocol::Response &response);
};

} // namespace request_watcher_overlay_impl
