#pragma once

#include "NetworkState.h"
#include "impl/TemporaryFailureOfflineTimeouts.h"

#include <QObject>

class GreenTimer;

namespace network_impl {

// The connection state with a time-out for every state but Offline and LoggedIn:
// Connecting 15 s and Authenticating 20 s lead to ServerUnreachable, whose time-out is
// the next back-off step and leads to Connecting; LoggingOut 5 s leads to Offline.
class NetworkStateMachine : public QObject
{
    Q_OBJECT

public:
    static constexpr int ConnectingTimeoutSeconds = 15;
    static constexpr int AuthenticatingTimeoutSeconds = 20;
    static constexpr int LoggingOutTimeoutSeconds = 5;

    explicit NetworkStateMachine(QObject *parent = nullptr);

    const NetworkState &state() const { return m_state; }
    const NetworkState &previousState() const { return m_previousState; }
    // The same state again changes nothing; otherwise changed() is emitted synchronously.
    void setState(const NetworkState &state);

    // Milliseconds until the state's time-out, -1 when none runs.
    qint64 remainingTimeoutMs() const;

signals:
    void changed();

public slots:
    void onStateTimeout();

private:
    int stateTimeoutInSeconds(const NetworkState &state);

    NetworkState m_state = NetworkState::Offline;
    NetworkState m_previousState = NetworkState::Offline;
    GreenTimer *m_timer;
    TemporaryFailureOfflineTimeouts m_backOff;
};

} // namespace network_impl
