#pragma once

#include "core/NetworkMessage.h"

#include <QObject>

#include <limits>
#include <memory>

class GreenTimer;
class UdpActiveObject;

namespace network_impl {

// Judges from the traffic alone whether the UDP channel works: alive while a datagram
// left and an accepted message arrived, each within the last 15000 ms. Datagrams that
// were read but dropped (wrong key, other session, refused type) keep no channel alive.
class UdpConnectionWatcher : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 AlivenessWindowMillis = 15000;
    static constexpr int ServiceIntervalMillis = 500;

    // Takes the active object over as its child.
    UdpConnectionWatcher(UdpActiveObject *activeObject, QObject *parent = nullptr);

    bool isUdpConnectionAlive() const { return m_isAlive; }
    void setUdpConnectionAlive(bool isAlive);
    // Announces not alive; the next service tick judges again from the recorded traffic.
    void reset();
    // The service tick runs only while the judgement can change: while alive (its next
    // tick the first past the window) and after traffic or a reset.
    GreenTimer *serviceTimer() const { return m_serviceTimer; }

public slots:
    void onService();

signals:
    void udpConnectionAlivenessChanged(bool isAlive);

protected:
    // UTC milliseconds; tests replace the clock.
    virtual qint64 currentTimeMillis() const;

private slots:
    void onUdpBytesSent();
    void onUdpMessageReceived();

private:
    static constexpr qint64 Never = std::numeric_limits<qint64>::min();

    bool isRecent(qint64 timeMillis, qint64 nowMillis) const;
    // Starts the 500 ms service tick unless it runs already.
    void wakeService();

    qint64 m_lastSentMillis = Never;
    qint64 m_lastReceivedMillis = Never;
    bool m_isAlive = false;
    GreenTimer *m_serviceTimer;
};

} // namespace network_impl
