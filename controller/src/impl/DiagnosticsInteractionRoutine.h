#pragma once

#include "impl/InteractionRoutine.h"

class GreenTimer;

namespace controller_impl {

// Asks for the connection's ping times at login and every 23 s while logged in.
class DiagnosticsInteractionRoutine : public InteractionRoutine
{
    Q_OBJECT

public:
    static constexpr int PingTimesIntervalMillis = 23000;
    static constexpr int MaxPingTimesCount = 32;

    DiagnosticsInteractionRoutine(ControllerNeeds *needs, QObject *parent);

    void onNetworkMessage(const client_server_protocol::NetworkMessage &message) override;

public slots:
    void sendPingTimesRequest();
    void onLoginStatusChanged(bool isLoggedIn);

private:
    GreenTimer *m_timer;
};

} // namespace controller_impl
