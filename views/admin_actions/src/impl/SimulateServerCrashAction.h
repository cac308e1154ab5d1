#pragma once

#include "InteractiveAction.h"
#include "diagnostics/SimulateServerCrashRequest.h"

namespace admin_actions_impl {

// Offers a crash of the server in its main thread or in a worker thread; the server
// then goes down, and the network sees the connection drop.
class SimulateServerCrashAction : public InteractiveAction
{
    Q_OBJECT

public:
    SimulateServerCrashAction(ViewContext *viewContext, QObject *parent);

    void onTriggered() override;
    void sendServerCrashRequest(client_server_protocol::SimulateServerCrashRequest::CrashThreadType type);
    void sendServerCrashRequestInMainThread();
    void sendServerCrashRequestInWorkerThread();
};

} // namespace admin_actions_impl
