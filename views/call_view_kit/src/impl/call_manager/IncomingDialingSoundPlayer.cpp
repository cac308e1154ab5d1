/*
 * Rings while a caller is dialing my user, with a volume that rises from play to play. Changes of
 * call peers lead to refresh(), which starts the ringing by creating m_timer and ends it by
 * deleting the timer; a non-null m_timer therefore means that it rings.
 */
#include "impl/call_manager/IncomingDialingSoundPlayer.h"

#include "Model.h"
#include "ModelEvent.h"
#include "ViewContext.h"
#include "call/CallPeers.h"
#include "impl/call_manager/Resources.h"
#include "impl/call_manager/Util.h"
#include "misc/MediaDeviceInfo.h"
#include "time_util/GreenTimer.h"

#include <QtGlobal>

namespace call_view_kit_impl {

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
        if (m_timer)
            return;
        // The reset belongs to the start of a new ringing, after the check above, so that further
        // peer changes do not make a ringing phone quiet again.
        m_volume = InitialVolume;
        m_timer = new GreenTimer(this);
        m_timer->setInterval(RepeatIntervalMs);
        connect(m_timer, &GreenTimer::timeout, this, &IncomingDialingSoundPlayer::playSound);
        m_timer->start();
        // Without this call the first ring would come 3 seconds late.
        playSound();
    } else {
        delete m_timer;
    }
}

void IncomingDialingSoundPlayer::playSound()
{
    m_volume = qBound(0.0, m_volume, 1.0);
    Util::playSound(Resources::global().m_incomingDialingSoundFileName, Util::ringingDevice(m_viewContext), m_volume);
    // The member now holds the volume of the next play, so volume() can read up to 1.6 until
    // playSound() bounds it.
    m_volume *= VolumeFactor;
}

} // namespace call_view_kit_impl
