#pragma once

#include "widgets/button/MAction.h"

#include <memory>

class ModelEvent;
class PermissionWatcher;
class ViewContext;

namespace client_server_protocol {
class Request;
}

// The base of the actions that change or show server data: enabled while its permission
// watcher grants the permission and hidden while it denies it (unless told to stay
// visible), and, when it carries a request, sending that request as a user-triggered
// request when triggered. The answer is followed by the request watcher overlay, not by
// the action.
class InteractiveAction : public MAction
{
    Q_OBJECT

public:
    InteractiveAction(const SvgIcon &icon, const QString &text, ViewContext *viewContext, QObject *parent);
    InteractiveAction(const QString &text, ViewContext *viewContext, QObject *parent);
    InteractiveAction(const SvgIcon &icon, ViewContext *viewContext, QObject *parent);
    InteractiveAction(ViewContext *viewContext, QObject *parent);
    ~InteractiveAction() override;

    ViewContext *viewContext() const { return m_viewContext; }
    PermissionWatcher *permissionWatcher() const { return m_permissionWatcher; }
    // Taken only while none is set (a null argument refreshes and leaves none); not owned,
    // so callers make it the action's child.
    void setPermissionWatcher(PermissionWatcher *permissionWatcher);
    bool isHideWhenDenied() const { return m_isHideWhenDenied; }
    void setHideWhenDenied(bool isHideWhenDenied);
    // Keeps a copy; each trigger sends a fresh copy of it under a new request id.
    void setRequest(const client_server_protocol::Request &request);
    const client_server_protocol::Request *request() const { return m_request.get(); }

    virtual bool isPermissionGranted() const;
    // Overrides call the base first.
    virtual void refresh();
    virtual void onTriggered();

private:
    void onModelEvent(const ModelEvent &event);

    ViewContext *m_viewContext;
    PermissionWatcher *m_permissionWatcher = nullptr;
    bool m_isHideWhenDenied = true;
    std::shared_ptr<client_server_protocol::Request> m_request;
};
