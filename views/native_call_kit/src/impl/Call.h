/*
 * Pairs the identity of a call, fixed at construction, with a state that is changed from outside.
 */
#pragma once

#include <QByteArray>
#include <QObject>

namespace native_call_kit_impl {

// One call known to the service.
class Call : public QObject
{
public:
    enum class State {
        Created = 1,
        Incoming = 2,
        Outgoing = 3,
        Connected = 4,
        Ended = 5,
    };

    Call(const QByteArray &serverId, qint64 roomId, qint64 callerUserId, QObject *parent);

    State state() const { return m_state; }
    // Accepts a move from any state to any other; the order of the states is up to the service
    // that calls it.
    void setState(State state) { m_state = state; }
    const QByteArray &serverId() const { return m_serverId; }
    qint64 roomId() const { return m_roomId; }
    qint64 callerUserId() const { return m_callerUserId; }

private:
    State m_state = State::Created;
    QByteArray m_serverId;
    qint64 m_roomId;
    qint64 m_callerUserId;
};

} // namespace native_call_kit_impl
