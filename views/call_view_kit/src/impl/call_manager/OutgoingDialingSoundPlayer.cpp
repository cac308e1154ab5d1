/*
 * Repeats a beep while any room of the profile has a peer in outgoing dialing. Model events lead
 * to refresh(), which looks at the whole profile again and starts or removes the timer. Whether
 * the timer exists is the only playing state kept.
 */
#include "impl/call_manager/OutgoingDialingSoundPlayer.h"

#include "Model.h"
#include "ModelEvent.h"
#include "ViewContext.h"
#include "call/CallPeers.h"
#include "impl/call_manager/Resources.h"
#include "impl/call_manager/Util.h"
#include "misc/MediaDeviceInfo.h"
#include "time_util/GreenTimer.h"

namespace call_view_kit_impl {

OutgoingDialingSoundPlayer::OutgoingDialingSoundPlayer(ViewContext *viewContext, QObject *parent)
    : QObject(parent)
    , m_viewContext(viewContext)
{
    connect(viewContext->model(), &Model::modelEvent, this, &OutgoingDialingSoundPlayer::onModelEvent);
}

void OutgoingDialingSoundPlayer::onModelEvent(const ModelEvent &event)
{
    if (event.type() == ModelEventType::CallPeersChanged || event.type() == ModelEventType::RoomIntercomSummaryChanged)
        refresh();
}

void OutgoingDialingSoundPlayer::refresh()
{
    if (Util::hasCallPeersWithCallStates({CallState::OutgoingDialingInProgress}, m_viewContext)) {
        // Already beeping: a second dialing must not restart the rhythm.
        if (m_timer)
            return;
        m_timer = new GreenTimer(this);
        m_timer->setInterval(RepeatIntervalMs);
        connect(m_timer, &GreenTimer::timeout, this, &OutgoingDialingSoundPlayer::playSound);
        m_timer->start();
        // The first timeout comes only after 3 s, so the first beep is played here.
        playSound();
    } else {
        // Deletion also nulls the QPointer, so the next dialing starts a new timer; deleting null
        // does nothing.
        delete m_timer;
    }
}

void OutgoingDialingSoundPlayer::playSound()
{
    Util::playSound(Resources::global().m_outgoingDialingSoundFileName, Util::ringingDevice(m_viewContext), Volume);
}

} // namespace call_view_kit_impl
