#pragma once

#include <QObject>

class QTimer;

namespace network_impl {

class UdpConnection;

// Keeps the path through address translators open: a UDP ping as soon as the
// connection's event loop turns, then one every 15 s, for as long as it exists.
class UdpHolePuncher : public QObject
{
    Q_OBJECT

public:
    static constexpr int PingIntervalMillis = 15000;

    explicit UdpHolePuncher(UdpConnection *connection);

    void ping();
    void pingIfPending();

private:
    UdpConnection *m_connection;
    QTimer *m_timer;
    bool m_isPingPending = false;
};

} // namespace network_impl
