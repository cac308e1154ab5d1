/*
 * Connects two UDP objects so that a voice command sent by one is rebuilt as an event and emitted
 * as incoming on the other. Each direction has its own sender identity, receiver and slot for one
 * held frame, while both draw from one random generator. A frame passes through the outage watch
 * (from A only), then the loss draw, then the reorder draw, and then delivery.
 */
#include "testkit/UdpRelay.h"

#include "udp/UdpActiveObject.h"
#include "voip/AudioFrameEvent.h"
#include "voip/OpusFrameEvent.h"
#include "voip/TransmitAudioFrameCommand.h"
#include "voip/TransmitOpusFrameCommand.h"

#include <QThread>

#include <algorithm>

namespace testkit {

namespace csp = client_server_protocol;

UdpRelay::UdpRelay(const Side &a, const Side &b, const Settings &settings, QObject *parent)
    : QObject(parent)
    , m_a(new UdpActiveObject)
    , m_b(new UdpActiveObject)
    , m_settings(settings)
    , m_random(settings.seed)
{
    m_clock.start();
    m_toB.sender = a;
    m_toB.receiver = m_b;
    m_toA.sender = b;
    m_toA.receiver = m_a;
    // The relay is the connection's context object, so the handlers run on its thread even when
    // the sending object lives on another, and they end with the relay that owns the directions
    // they point to.
    const auto wire = [this](UdpActiveObject *from, Direction *direction) {
        connect(from, &UdpActiveObject::sendTransmitOpusFrameCommand, this,
                [this, direction](const csp::TransmitOpusFrameCommand &command) {
                    forward(*direction, std::make_shared<csp::OpusFrameEvent>(
                                            direction->sender.userId, direction->sender.ssrc, command.audioFrame()));
                });
        connect(from, &UdpActiveObject::sendTransmitAudioFrameCommand, this,
                [this, direction](const csp::TransmitAudioFrameCommand &command) {
                    forward(*direction, std::make_shared<csp::AudioFrameEvent>(
                                            direction->sender.userId, direction->sender.ssrc, command.audioFrame()));
                });
    };
    wire(m_a, &m_toB);
    wire(m_b, &m_toA);
}

UdpRelay::~UdpRelay()
{
    // Objects nobody adopted are still ours.
    for (UdpActiveObject *object : {m_a.data(), m_b.data()}) {
        // An object that has a parent or lives on another thread is left to whoever took it, since
        // deleting it from here could race with its own thread.
        if (object && !object->parent() && object->thread() == QThread::currentThread())
            delete object;
    }
}

bool UdpRelay::decide(double rate)
{
    // The draw lies in [0, 1), so a rate of 0 is never met and a rate of 1 is always met.
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < rate;
}

void UdpRelay::restartOutageWatch()
{
    const QMutexLocker locker(&m_outageMutex);
    m_lastArrivalFromAMs = m_clock.elapsed();
    m_longestOutageFromAMs = 0;
}

qint64 UdpRelay::longestOutageFromAMs() const
{
    const QMutexLocker locker(&m_outageMutex);
    // The gap still open counts too: with arrivals at 100 and 400 ms and a call at 900 ms, the
    // result is 500, not 300.
    return std::max(m_longestOutageFromAMs, m_clock.elapsed() - m_lastArrivalFromAMs);
}

void UdpRelay::noteArrivalFromA()
{
    const QMutexLocker locker(&m_outageMutex);
    const qint64 now = m_clock.elapsed();
    m_longestOutageFromAMs = std::max(m_longestOutageFromAMs, now - m_lastArrivalFromAMs);
    m_lastArrivalFromAMs = now;
}

void UdpRelay::forward(Direction &direction, std::shared_ptr<csp::NetworkMessage> event)
{
    if (&direction == &m_toB)
        noteArrivalFromA();
    if (decide(m_settings.lossRate)) {
        ++m_lost;
        return;
    }
    // At most one frame is held per direction. With a reorder rate of 1 and no loss, frames 1, 2,
    // 3, 4 arrive as 2, 1, 4, 3. A lost frame does not release the held one, and a frame held at
    // the end of the stream stays undelivered.
    if (!direction.held && decide(m_settings.reorderRate)) {
        direction.held = std::move(event);
        ++m_reordered;
        return;
    }
    deliver(direction, event);
    if (direction.held) {
        deliver(direction, direction.held);
        direction.held.reset();
    }
}

void UdpRelay::deliver(Direction &direction, const std::shared_ptr<csp::NetworkMessage> &event)
{
    // A frame for a receiver that is already destroyed is dropped without counting as relayed or
    // lost.
    if (!direction.receiver)
        return;
    ++m_relayed;
    emit direction.receiver->incomingNetworkMessage(event);
}

} // namespace testkit
