/*
 * Keeps the current and the previous connection state and moves on by itself when a state lasts
 * too long. Every change, from a caller or from the timer, passes through setState(), which
 * re-arms or stops the one single-shot timer and then emits changed(). An unreachable server thus
 * loops between Connecting and ServerUnreachable until a caller sets another state.
 */
#include "impl/NetworkStateMachine.h"

#include "time_util/GreenTimer.h"

#include <QDebug>

namespace network_impl {

NetworkStateMachine::NetworkStateMachine(QObject *parent)
    : QObject(parent)
    , m_timer(new GreenTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &GreenTimer::timeout, this, &NetworkStateMachine::onStateTimeout);
}

void NetworkStateMachine::setState(const NetworkState &state)
{
    if (state == m_state)
        return;
    m_previousState = m_state;
    m_state = state;

    m_timer->stop();
    // Asked once per change, because for ServerUnreachable the call uses up a back-off step: the
    // first failure waits 1 s, the next 2 s, until LoggedIn resets the steps.
    const int timeoutSeconds = stateTimeoutInSeconds(state);
    if (timeoutSeconds != -1)
        m_timer->start(qint64(timeoutSeconds) * 1000);
    if (state == NetworkState::LoggedIn)
        m_backOff.onLoggedIn();

    qDebug() << "NetworkState changed from" << m_previousState.name() << "to" << m_state.name();
    // Comes last, so a handler that calls setState() again finds state, timer and back-off already
    // settled.
    emit changed();
}

qint64 NetworkStateMachine::remainingTimeoutMs() const
{
    return m_timer->isActive() ? m_timer->remainingTime() : -1;
}

void NetworkStateMachine::onStateTimeout()
{
    switch (m_state.value()) {
    case NetworkState::Offline:
    case NetworkState::LoggedIn:
        qCritical() << "Must never enter here";
        break;
    case NetworkState::ServerUnreachable:
        setState(NetworkState::Connecting);
        break;
    case NetworkState::Connecting:
    case NetworkState::Authenticating:
        setState(NetworkState::ServerUnreachable);
        break;
    case NetworkState::LoggingOut:
        setState(NetworkState::Offline);
        break;
    }
}

int NetworkStateMachine::stateTimeoutInSeconds(const NetworkState &state)
{
    switch (state.value()) {
    case NetworkState::Offline:
    case NetworkState::LoggedIn:
        return -1;
    case NetworkState::ServerUnreachable:
        return m_backOff.nextTimeout();
    case NetworkState::Connecting:
        return ConnectingTimeoutSeconds;
    case NetworkState::Authenticating:
        return AuthenticatingTimeoutSeconds;
    case NetworkState::LoggingOut:
        return LoggingOutTimeoutSeconds;
    }
    qCritical() << "Unexpected state:" << int(state.value());
    return -1;
}

} // namespace network_impl
