/*
 * Plays the repeating sounds of incoming and outgoing dialing. Both players follow one scheme: a
 * model event leads to refresh(), which asks whether any peer is in the dialing state in question
 * and creates or deletes the timer accordingly. The existence of the timer is the playing state
 * itself, so there is no separate flag to keep in step. The incoming sound grows louder from play
 * to play, the outgoing one stays level.
 */
#include "impl/call_manager/DialingSoundPlayers.h"

#include "Model.h"
#include "ModelEvent.h"
#include "call/CallPeers.h"
#include "ViewContext.h"
#include "config_sections/AudioDevicesConfig.h"
#include "impl/call_manager/Resources.h"
#include "impl/call_manager/Util.h"
#include "time_util/GreenTimer.h"

#include <QtGlobal>

namespace call_view_kit_impl {

namespace {

// The timer comes back neither connected nor started; the caller does both.
GreenTimer *createRepeatingTimer(QObject *owner, int intervalMs)
{
    auto *timer = new GreenTimer(owner);
    timer->setInterval(intervalMs);
    return timer;
}

MediaDeviceInfo ringingDevice(ViewContext *viewContext)
{
    // The device is looked up for each play instead of being stored, so a changed setting applies
    // from the next repeat.
    return AudioDevicesConfig::getFrom(viewContext->profile()).ringingDevice();
}

} // namespace

IncomingDialingSoundPlayer::IncomingDialingSoundPlayer(ViewContext *viewContext, QObject *parent)
    : QObject(parent)
    , m_viewContext(viewContext)
{
    connect(viewContext->model(), &Model::modelEvent, this, &IncomingDialingSoundPlayer::onModelEvent);
}

void IncomingDialingSoundPlayer::onModelEvent(const ModelEvent &event)
{
    if (event.type() == ModelEventType::CallPeersChanged)
        refresh();
}

void IncomingDialingSoundPlayer::refresh()
{
    if (Util::hasCallPeersWithCallStates({CallState::IncomingDialingInProgress}, m_viewContext)) {
        // A second caller while the sound is already repeating neither restarts the rhythm nor
        // resets the volume.
        if (m_timer)
            return;
        m_volume = InitialVolume;
        m_timer = createRepeatingTimer(this, RepeatIntervalMs);
        connect(m_timer, &GreenTimer::timeout, this, &IncomingDialingSoundPlayer::playSound);
        m_timer->start();
        // The timer first fires after a full interval, so the first sound is played here.
        playSound();
    } else {
        // Deleting the timer ends the repeats and nulls the QPointer, so the next caller starts
        // again at InitialVolume.
        delete m_timer;
    }
}

void IncomingDialingSoundPlayer::playSound()
{
    // The volume is bounded before use because the last step may have passed 1. The plays run 0.1,
    // 0.16, 0.256, 0.4096, 0.65536, and then 1.048576 is cut to 1, so full volume comes with the
    // sixth play, 15 seconds after the first.
    m_volume = qBound(0.0, m_volume, 1.0);
    Util::playSound(Resources::global().m_incomingDialingSoundFileName, ringingDevice(m_viewContext), m_volume);
    m_volume *= VolumeFactor;
}

OutgoingDialingSoundPlayer::OutgoingDialingSoundPlayer(ViewContext *viewContext, QObject *parent)
    : QObject(parent)
    , m_viewContext(viewContext)
{
    connect(viewContext->model(), &Model::modelEvent, this, &OutgoingDialingSoundPlayer::onModelEvent);
}

void OutgoingDialingSoundPlayer::onModelEvent(const ModelEvent &event)
{
    // Extra events do no harm: refresh() changes something only when the dialing has begun or
    // ended since the last call.
    if (event.type() == ModelEventType::CallPeersChanged || event.type() == ModelEventType::RoomIntercomSummaryChanged)
        refresh();
}

void OutgoingDialingSoundPlayer::refresh()
{
    if (Util::hasCallPeersWithCallStates({CallState::OutgoingDialingInProgress}, m_viewContext)) {
        if (m_timer)
            return;
        m_timer = createRepeatingTimer(this, RepeatIntervalMs);
        connect(m_timer, &GreenTimer::timeout, this, &OutgoingDialingSoundPlayer::playSound);
        m_timer->start();
        playSound();
    } else {
        // As long as one callee in any room is still being dialed, the branch above holds and the
        // sound goes on.
        delete m_timer;
    }
}

void OutgoingDialingSoundPlayer::playSound()
{
    Util::playSound(Resources::global().m_outgoingDialingSoundFileName, ringingDevice(m_viewContext), Volume);
}

} // namespace call_view_kit_impl
