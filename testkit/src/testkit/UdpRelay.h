#pragma once

#include "core/NetworkMessage.h"

#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <memory>
#include <random>

#include "udp/UdpActiveObject.h"

namespace testkit {

// Two UDP active objects joined as the server's relay would join two sessions: a voice
// frame one side sends reaches the other as an event of the sender, with the sender's
// user id and an SSRC fixed per side (TransmitOpusFrameCommand as OpusFrameEvent,
// TransmitAudioFrameCommand as AudioFrameEvent). A share of the frames can be lost and
// neighbours swapped, from a fixed seed. The relay works on its own thread's event loop:
// move it to a thread of its own when the test's thread blocks (recording with parec);
// the two objects may be moved to other threads (an engine's).
class UdpRelay : public QObject
{
    Q_OBJECT

public:
    struct Side
    {
        qint64 userId = 0;
        qint32 ssrc = 0;
    };
    struct Settings
    {
        double lossRate = 0.0;    // 0 to 1
        double reorderRate = 0.0; // 0 to 1: a frame waits for the next one and follows it
        unsigned seed = 1;
    };

    UdpRelay(const Side &a, const Side &b, const Settings &settings, QObject *parent = nullptr);
    ~UdpRelay() override;

    // The two objects, without parent, for whoever takes them over (they are deleted with
    // the relay when nobody did).
    UdpActiveObject *a() const { return m_a; }
    UdpActiveObject *b() const { return m_b; }

    int relayedCount() const { return m_relayed.load(); }
    int lostCount() const { return m_lost.load(); }
    int reorderedCount() const { return m_reordered.load(); }

    // The longest time without a frame from A reaching the relay (lost or not), since the
    // last restart of the watch up to now: how long the sender's stream stood still
    // (its engine or this relay not being run), which no receiver can conceal. Any thread.
    void restartOutageWatch();
    qint64 longestOutageFromAMs() const;

private:
    struct Direction
    {
        Side sender;
        QPointer<UdpActiveObject> receiver;
        std::shared_ptr<client_server_protocol::NetworkMessage> held;
    };

    void forward(Direction &direction, std::shared_ptr<client_server_protocol::NetworkMessage> event);
    void noteArrivalFromA();
    void deliver(Direction &direction, const std::shared_ptr<client_server_protocol::NetworkMessage> &event);
    bool decide(double rate);

    QPointer<UdpActiveObject> m_a;
    QPointer<UdpActiveObject> m_b;
    Direction m_toB;
    Direction m_toA;
    Settings m_settings;
    std::mt19937 m_random;
    std::atomic<int> m_relayed{0};
    std::atomic<int> m_lost{0};
    std::atomic<int> m_reordered{0};
    QElapsedTimer m_clock;
    mutable QMutex m_outageMutex;
    qint64 m_lastArrivalFromAMs = 0;
    qint64 m_longestOutageFromAMs = 0;
};

} // namespace testkit
