/*
 * Shows one publisher's shared screen inside a scroll area and sends the viewer's input back.
 * Video frames from the network are matched by room and publisher, deserialized, held back until a
 * key frame arrives and queued on the decoder; decoded frames return through a queued signal,
 * become images and go to the viewport widget. One timer reports a publisher that has fallen
 * silent, the other repeats key frame requests. The remote control state in the model decides
 * whether the picture keeps its own size or is fitted and zoomed.
 */
#include "impl/RemoteScreenPaneImpl.h"

#include "Model.h"
#include "ModelEvents.h"
#include "Network.h"
#include "RoomPool.h"
#include "RoomRemoteControlSummary.h"
#include "SharedScreenViewport.h"
#include "ViewContext.h"
#include "core/Request.h"
#include "impl/ScreenSharingUtil.h"
#include "screen_remote_control/RemoteViewerInputEvent.h"
#include "screen_sharing_and_remote_control/KeyFrameForScreenSharingRequiredRequest.h"
#include "screen_sharing_and_remote_control/RemoteUserInputEvent.h"
#include "screen_sharing_and_remote_control/ScreenSharingFinishedEvent.h"
#include "screen_sharing_and_remote_control/ScreenVideoFrameEvent.h"
#include "time_util/GreenTimer.h"
#include "video_stream_kit/VideoStreamDecoder.h"

#include <QDebug>
#include <QGestureEvent>
#include <QKeyEvent>
#include <QPinchGesture>
#include <QScrollBar>
#include <QScroller>
#include <QWheelEvent>

namespace csp = client_server_protocol;

namespace screen_sharer_impl {

RemoteScreenPaneImpl::RemoteScreenPaneImpl(qint64 roomId, qint64 screenPublisherUserId, ViewContext *viewContext,
                                           QWidget *parent)
    : RemoteScreenPane(parent)
    , m_roomId(roomId)
    , m_screenPublisherUserId(screenPublisherUserId)
    , m_viewContext(viewContext)
    , m_decoder(VideoStreamDecoder::createImpl(this))
    , m_viewport(SharedScreenViewport::createImpl(viewContext->model()->myUserId(), this))
    , m_remoteScreenTimer(new GreenTimer(this))
    , m_keyFrameTimer(new GreenTimer(this))
{
    setWidget(m_viewport);
    // The pane sizes the viewport widget itself in adjustWidgetSize; a resizable scroll area would
    // resize it too and undo the zoom.
    setWidgetResizable(false);
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignCenter);
    m_viewport->setFocusPolicy(Qt::ClickFocus);

    updateRemoteControlEnabledFromModel();

    m_remoteScreenTimer->setInterval(RemoteScreenTimeoutMs);
    m_remoteScreenTimer->setSingleShot(true);
    // Runs from construction, so a publisher who sends no frame at all also times out, after 15000
    // ms.
    m_remoteScreenTimer->start();
    m_keyFrameTimer->setInterval(KeyFrameRequestIntervalMs);
    m_keyFrameTimer->setSingleShot(false);

    Network *network = viewContext->network();
    connect(viewContext->model(), &Model::modelEvent, this, &RemoteScreenPaneImpl::onModelEvent);
    connect(network, &Network::loginStatusChanged, this, &RemoteScreenPaneImpl::forceRequestKeyFrame);
    connect(network, &Network::networkMessage, this, &RemoteScreenPaneImpl::onNetworkMessage);
    connect(m_remoteScreenTimer, &GreenTimer::timeout, this, &RemoteScreenPaneImpl::onRemoteScreenTimeout);
    connect(m_keyFrameTimer, &GreenTimer::timeout, this, &RemoteScreenPaneImpl::forceRequestKeyFrame);
    connect(m_decoder, &VideoStreamDecoder::frameDecoded, this, &RemoteScreenPaneImpl::onVideoFrameReady,
            Qt::QueuedConnection);
    connect(m_decoder, &VideoStreamDecoder::decodingError, this, &RemoteScreenPaneImpl::requestKeyFrame,
            Qt::QueuedConnection);
    connect(m_viewport, &SharedScreenViewport::viewerInputEvent, this, &RemoteScreenPaneImpl::onViewerInputEvent);

    // Started last, when its signals are already connected, so no result is lost.
    m_decoder->start();
}

RemoteScreenPaneImpl::~RemoteScreenPaneImpl()
{
    m_decoder->stop();
}

qint64 RemoteScreenPaneImpl::myUserId() const
{
    return m_viewContext->model()->myUserId();
}

void RemoteScreenPaneImpl::onNetworkMessage(const csp::NetworkMessage &message)
{
    switch (message.type()) {
    case csp::NetworkMessageType::ScreenVideoFrameEvent:
        onScreenVideoFrame(static_cast<const csp::ScreenVideoFrameEvent &>(message));
        return;
    case csp::NetworkMessageType::ScreenSharingFinishedEvent: {
        const auto &finished = static_cast<const csp::ScreenSharingFinishedEvent &>(message);
        // Both ids must match, or the end of another user's sharing in the same room would end
        // this pane's session too.
        if (finished.roomId() == m_roomId && finished.screenPublisherUserId() == m_screenPublisherUserId) {
            m_decoder->stop();
            emit this->finished(this);
        }
        return;
    }
    default:
        return;
    }
}

void RemoteScreenPaneImpl::onScreenVideoFrame(const csp::ScreenVideoFrameEvent &event)
{
    if (event.roomId() != m_roomId || event.screenPublisherUserId() != m_screenPublisherUserId)
        return;
    // Restarted before the data is checked: a matching frame shows that the publisher is still
    // sending, even if it cannot be deserialized or is dropped for want of a key frame.
    m_remoteScreenTimer->start();
    const EncodedVideoFrame frame = ScreenSharingUtil::deserializeEncodedScreenVideoFrame(event.screenVideoFrameData());
    if (!frame.isValid())
        return;
    if (m_waitingForKeyFrame) {
        // Other frames build on earlier pictures the decoder does not have, so they are dropped
        // until a key frame opens the gate. After that both kinds pass straight to the decoder.
        if (!frame.isKeyFrame) {
            requestKeyFrame();
            return;
        }
        m_waitingForKeyFrame = false;
        m_keyFrameTimer->stop();
        qDebug() << "Key frame received in room:" << m_roomId << "from user:" << m_screenPublisherUserId;
    }
    m_decoder->enqueueEncodedData(frame);
}

void RemoteScreenPaneImpl::requestKeyFrame()
{
    if (m_keyFrameRequestPending)
        return;
    Network *network = m_viewContext->network();
    // Offline, this returns without changing state; loginStatusChanged runs forceRequestKeyFrame,
    // which tries again after login.
    if (!network->isLoggedIn())
        return;
    network->sendToServer(
        csp::KeyFrameForScreenSharingRequiredRequest(csp::Request::nextRequestId(), m_roomId, m_screenPublisherUserId));
    qDebug() << "Key frame request sent in room:" << m_roomId << "to user:" << m_screenPublisherUserId;
    m_keyFrameRequestPending = true;
    m_waitingForKeyFrame = true;
    // Unless a key frame arrives first and stops the timer, it calls forceRequestKeyFrame after
    // 5000 ms, which covers a request or an answer that got lost.
    m_keyFrameTimer->start();
}

// Asks again even if a request is outstanding, as the repeat timer and a login change need.
// Clearing the pending flag comes first, since requestKeyFrame returns at once while it is set.
void RemoteScreenPaneImpl::forceRequestKeyFrame()
{
    qDebug() << "Forcing key frame request in room:" << m_roomId << "to user:" << m_screenPublisherUserId;
    m_keyFrameRequestPending = false;
    m_waitingForKeyFrame = true;
    m_keyFrameTimer->stop();
    requestKeyFrame();
}

void RemoteScreenPaneImpl::onVideoFrameReady(const VideoFrame &frame)
{
    if (!frame.isValid())
        return;
    const ScreenCaptureFrame captured = ScreenSharingUtil::fromVideoFrame(frame);
    if (captured.image.isNull())
        return;
    m_viewport->onScreenCaptureFrameReady(captured);
}

void RemoteScreenPaneImpl::onRemoteScreenTimeout()
{
    m_decoder->stop();
    emit timeout(this);
}

void RemoteScreenPaneImpl::onModelEvent(const ModelEvent &event)
{
    if (event.type() != ModelEventType::RoomRemoteControlSummaryChanged)
        return;
    if (static_cast<const RoomRemoteControlSummaryChangedModelEvent &>(event).roomId() == m_roomId)
        updateRemoteControlEnabledFromModel();
}

void RemoteScreenPaneImpl::updateRemoteControlEnabledFromModel()
{
    const CRoom *room = m_viewContext->model()->roomPool()->findCRoomByRoomId(m_roomId);
    // A room missing from the pool counts as remote control disabled, and the null pointer is not
    // followed.
    const bool enabled = room && room->roomRemoteControlSummary()->isRemoteControlEnabled(m_screenPublisherUserId,
                                                                                          myUserId());
    QScrollArea::viewport()->ungrabGesture(Qt::PinchGesture);
    m_viewport->setRemoteControlEnabled(enabled);
    // The flag selects the sizing mode, so the old size may no longer be right.
    adjustWidgetSize();
}

void RemoteScreenPaneImpl::onViewerInputEvent(const RemoteViewerInputEvent &event)
{
    if (myUserId() == m_screenPublisherUserId)
        return;
    m_viewContext->network()->sendToServer(
        csp::RemoteUserInputEvent(m_roomId, myUserId(), m_screenPublisherUserId, event.toByteArray()));
}

void RemoteScreenPaneImpl::adjustWidgetSize()
{
    QSize size = m_viewport->sizeHint();
    // Under remote control the picture keeps its size hint and m_zoom is not applied; parts that
    // do not fit are reached by scrolling.
    if (m_viewport->isRemoteControlEnabled()) {
        m_viewport->resize(size);
        return;
    }
    // This is the visible size as if no scroll bars were needed. Using the current one would make
    // the fit depend on scroll bars that the fit itself shows or hides.
    const QSize visible = maximumViewportSize();
    if (size.width() > visible.width() || size.height() > visible.height())
        size = size.scaled(visible, Qt::KeepAspectRatio);
    // Zoom applies after the fit. A 1920x1080 hint in a 960x600 area is fitted to 960x540, and
    // zoom 1.5 makes it 1440x810. A hint that already fits is not enlarged by the fit, and an
    // empty one ends up as 40x40.
    size = QSize(qMax(MinViewportSide, qRound(size.width() * m_zoom)),
                 qMax(MinViewportSide, qRound(size.height() * m_zoom)));
    m_viewport->resize(size);
}

// The sign picks the step and zero resets to MinZoom. Going from 1.0 to 3.0 takes about 40 steps
// of 0.05, and the lower limit keeps the picture from shrinking below its fitted size.
void RemoteScreenPaneImpl::nextZoom(int direction)
{
    if (direction == 0)
        m_zoom = MinZoom;
    else if (direction < 0)
        m_zoom = qMax(MinZoom, m_zoom - ZoomStep);
    else
        m_zoom = qMin(MaxZoom, m_zoom + ZoomStep);
    adjustWidgetSize();
}

void RemoteScreenPaneImpl::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        // One step per wheel event, whatever the size of delta. A purely horizontal turn has zero
        // here and is accepted without zooming, so it does not scroll either.
        const int delta = event->angleDelta().y();
        if (delta != 0)
            nextZoom(delta > 0 ? 1 : -1);
        event->accept();
        return;
    }
    RemoteScreenPane::wheelEvent(event);
}

void RemoteScreenPaneImpl::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        const QString text = event->text();
        if (text == QLatin1String("+") || text == QLatin1String("-") || text == QLatin1String("0")) {
            nextZoom(text == QLatin1String("+") ? 1 : text == QLatin1String("-") ? -1 : 0);
            event->accept();
            return;
        }
    }
    RemoteScreenPane::keyPressEvent(event);
}

bool RemoteScreenPaneImpl::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::LayoutRequest:
        // The fit depends on the visible area, so it is redone before the base class handles the
        // event.
        adjustWidgetSize();
        break;
    case QEvent::Gesture:
        return onGesture(static_cast<QGestureEvent *>(event));
    default:
        break;
    }
    return RemoteScreenPane::viewportEvent(event);
}

bool RemoteScreenPaneImpl::onGesture(QGestureEvent *event)
{
    for (QGesture *gesture : event->gestures())
        event->ignore(gesture);
    auto *pinch = static_cast<QPinchGesture *>(event->gesture(Qt::PinchGesture));
    if (!pinch)
        return true;
    if (QScroller::hasScroller(QScrollArea::viewport()))
        QScroller::scroller(QScrollArea::viewport())->stop();
    pinch->setGestureCancelPolicy(QGesture::CancelAllInContext);
    event->accept(pinch);

    const double oldZoom = m_zoom;
    const double newZoom = qBound(MinZoom, m_zoom + (pinch->scaleFactor() - 1.0), MaxZoom);
    m_zoom = newZoom;
    if (qFuzzyCompare(newZoom, oldZoom))
        return true;
    const QPoint centre = pinch->centerPoint().toPoint();
    const QPoint position = m_viewport->pos();
    // Resize before scrolling: setValue clamps to the scroll bar range, which follows the widget
    // size.
    adjustWidgetSize();
    // Keeps the content point at centre in place. With centre.x 200, position.x -100 and zoom
    // going from 1.0 to 1.5, the point at 300 moves to 450, so the bar goes to 250.
    horizontalScrollBar()->setValue(qRound((centre.x() - position.x()) * newZoom / oldZoom) - centre.x());
    verticalScrollBar()->setValue(qRound((centre.y() - position.y()) * newZoom / oldZoom) - centre.y());
    return true;
}

} // namespace screen_sharer_impl
