#pragma once

#include "widgets/mmenu/MConfirmationBox.h"

#include <memory>

class PermissionWatcher;
class RequestWatcher;
class ViewContext;

namespace client_server_protocol {
class Request;
}

// A confirmation box over the profile's window whose Yes follows its own copy of a
// permission watcher, and which sends its request when the user confirms. The profile's
// view context is the requester, so the request and its overlay outlive the box, which
// goes away once an action is chosen.
class InteractiveConfirmationBox : public MConfirmationBox
{
    Q_OBJECT

public:
    // The watcher may be null: then only the pre-confirmation decides.
    InteractiveConfirmationBox(const QString &title, const QString &text, const PermissionWatcher *permissionWatcher,
                               ViewContext *viewContext);
    ~InteractiveConfirmationBox() override;

    ViewContext *viewContext() const { return m_viewContext; }
    PermissionWatcher *permissionWatcher() const { return m_permissionWatcher; }
    // Keeps a copy; confirming sends a fresh copy of it under a new request id.
    void setRequest(const client_server_protocol::Request &request);

public slots:
    void refresh() override;
    void onConfirmed();

protected:
    // Lets a subclass follow the request it has just sent.
    virtual void onRequestSent(RequestWatcher *requestWatcher);

private:
    PermissionWatcher *m_permissionWatcher = nullptr;
    ViewContext *m_viewContext;
    std::shared_ptr<client_server_protocol::Request> m_request;
};
