/*
 * Turns requests for a key frame, from the server or from a caller, into the keyFrameRequested
 * signal at a limited rate. The first request is passed on at once and starts a single-shot timer.
 * Requests made while it runs only set a flag, which the timeout turns into one more signal.
 */
#include "impl/ScreenSharerKeyFrameRequester.h"

#include "Network.h"
#include "ViewContext.h"
#include "screen_sharing_and_remote_control/KeyFrameForScreenSharingRequiredEvent.h"
#include "time_util/GreenTimer.h"

namespace csp = client_server_protocol;

namespace screen_sharer_impl {

ScreenSharerKeyFrameRequester::ScreenSharerKeyFrameRequester(ViewContext *viewContext, qint64 roomId, QObject *parent)
    : QObject(parent)
    , m_roomId(roomId)
    , m_requestTimer(new GreenTimer(this))
{
    m_requestTimer->setInterval(MinIntervalMs);
    m_requestTimer->setSingleShot(true);
    connect(m_requestTimer, &GreenTimer::timeout, this, &ScreenSharerKeyFrameRequester::onRequestTimerTimeout);
    connect(viewContext->network(), &Network::networkMessage, this, &ScreenSharerKeyFrameRequester::onNetworkMessage);
}

void ScreenSharerKeyFrameRequester::requestKeyFrame()
{
    // Requests at 0, 1000 and 3000 ms emit at 0 and once more at 4000; that restarts the timer, so
    // the next signal comes at 8000 at the earliest.
    if (m_requestTimer->isActive()) {
        m_isKeyFrameRequestPending = true;
        return;
    }
    m_isKeyFrameRequestPending = false;
    // Started before the signal, so a request made from a connected slot is held back too.
    m_requestTimer->start();
    emit keyFrameRequested();
}

void ScreenSharerKeyFrameRequester::onRequestTimerTimeout()
{
    if (!m_isKeyFrameRequestPending)
        return;
    m_isKeyFrameRequestPending = false;
    requestKeyFrame();
}

void ScreenSharerKeyFrameRequester::onNetworkMessage(const csp::NetworkMessage &message)
{
    if (message.type() == csp::NetworkMessageType::KeyFrameForScreenSharingRequiredEvent
        && static_cast<const csp::KeyFrameForScreenSharingRequiredEvent &>(message).roomId() == m_roomId)
        requestKeyFrame();
}

} // namespace screen_sharer_impl
