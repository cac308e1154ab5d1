/*
 * Runs one user's screen sharing in a room, from the choice of a target to the final notice to the
 * server. The wizard's result starts the control window, whose signals start and stop the frame
 * producer, the encoder and the sound. Captured frames go to the encoder and encoded ones to the
 * server, and the answers to those requests regulate how many captured frames are let in. Input
 * from viewers comes the other way and is checked before the control gets it. The sharer ends
 * itself with deleteLater, and its destructor deletes the control, which leads to
 * finishScreenSharing.
 */
#include "impl/ScreenSharer.h"

#include "Model.h"
#include "Network.h"
#include "RoomWatchers.h"
#include "ScreenSharingControl.h"
#include "ScreenSharingWizard.h"
#include "ShareScreenPermissionWatcher.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "config_sections/MainWidgetUiConfig.h"
#include "core/Request.h"
#include "dpi/DpiInfo.h"
#include "impl/AudioSharer.h"
#include "impl/ScreenSharerKeyFrameRequester.h"
#include "impl/ScreenSharingControlNeedsImpl.h"
#include "impl/ScreenSharingUtil.h"
#include "screen_remote_control/RemoteViewerInputEvent.h"
#include "screen_remote_control/RemoteViewerKeyboardEvent.h"
#include "screen_remote_control/RemoteViewerMouseEvent.h"
#include "screen_remote_control/RemoteViewerWheelEvent.h"
#include "screen_sharing_and_remote_control/NotifyScreenSharingFinishedCommand.h"
#include "screen_sharing_and_remote_control/RemoteUserInputEvent.h"
#include "screen_sharing_and_remote_control/SendScreenVideoFrameRequest.h"
#include "video_stream_kit/VideoStreamEncoder.h"
#include "video_stream_kit/VideoStreamEncoderConfig.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWidgetKey.h"
#include "widgets/tool_widget/ToolWidgetOptions.h"
#include "widgets/window/WidgetUtil.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <memory>

namespace csp = client_server_protocol;

namespace screen_sharer_impl {

namespace {

constexpr QSize DefaultControlSizeDip(800, 600);

// The viewer an input event claims to come from.
qint64 viewerIdOf(const RemoteViewerInputEvent &event)
{
    switch (event.type()) {
    case RemoteViewerInputEvent::MouseEventType:
        return static_cast<const RemoteViewerMouseEvent &>(event).viewerId();
    case RemoteViewerInputEvent::KeyboardEventType:
        return static_cast<const RemoteViewerKeyboardEvent &>(event).viewerId();
    case RemoteViewerInputEvent::WheelEventType:
        return static_cast<const RemoteViewerWheelEvent &>(event).viewerId();
    }
    // Another type has no viewer id here; -1 then fails the comparison with an ordinary sender id
    // in acceptedRemoteInput.
    return -1;
}

} // namespace

ScreenSharer::ScreenSharer(qint64 roomId, ViewContext *viewContext, QObject *parent)
    : QObject(parent)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
    , m_controlNeeds(new ScreenSharingControlNeedsImpl(roomId, viewContext, this))
    , m_keyFrameRequester(new ScreenSharerKeyFrameRequester(viewContext, roomId, this))
    , m_audioSharer(new AudioSharer(viewContext, roomId, this))
{
    // The wizard opens last, as its result drives the control, producer and encoder that
    // initialize creates.
    initialize();
    showWizard();
}

ScreenSharer::~ScreenSharer()
{
    emit isAboutToBeDestroyed(this);
    // Disconnected first, so that stopping the two below cannot call back into a sharer being
    // destroyed.
    disconnect(m_frameProducer, nullptr, this, nullptr);
    disconnect(m_encoder, nullptr, this, nullptr);
    // Its destruction still reaches onScreenSharingControlDestroyed, which tells the server.
    delete m_control;
    // Deleted after the control, because finishScreenSharing, run by the control's destruction,
    // still stops both.
    delete m_frameProducer;
    delete m_encoder;
}

void ScreenSharer::initialize()
{
    // Without a parent the control is a window of its own, which the destructor has to delete.
    // Closing it deletes it as well, and onScreenSharingControlDestroyed then ends the sharer.
    m_control = ScreenSharingControl::createImpl(m_controlNeeds, nullptr);
    m_control->setAttribute(Qt::WA_DeleteOnClose);
    m_frameProducer = ScreenCaptureFrameProducer::createImpl(this);
    m_encoder = VideoStreamEncoder::createImpl(this);

    Model *model = m_viewContext->model();
    m_permissionWatcher = new ShareScreenPermissionWatcher(m_roomId, model->myUserId(), model->engine(), this);
    connect(m_permissionWatcher, &PermissionWatcher::changed, this, &ScreenSharer::onScreenSharePermissionChanged);

    connect(m_control, &QObject::destroyed, this, &ScreenSharer::onScreenSharingControlDestroyed);
    connect(m_control, &ScreenSharingControl::screenSharingEnabledChanged, this,
            &ScreenSharer::onScreenSharingEnabledChanged);
    connect(m_control, &ScreenSharingControl::controlCaptureRectChanged, this,
            &ScreenSharer::onScreenCaptureParamsChanged);
    connect(m_control, &ScreenSharingControl::screenSharingPictureQualityChanged, this,
            &ScreenSharer::onScreenCaptureParamsChanged);
    connect(m_control, &ScreenSharingControl::soundSharingEnabledChanged, this,
            &ScreenSharer::onSoundSharingEnabledChanged);
    connect(m_control, &ScreenSharingControl::draggingOrResizingStateChanged, this,
            &ScreenSharer::onScreenSharingControlDraggingOrResizingStateChanged);
    connect(m_control, &ScreenSharingControl::captureTargetSelected, m_control,
            &ScreenSharingControl::startCapturingTarget);

    connect(m_frameProducer, &ScreenCaptureFrameProducer::screenCaptureFrameReady, this,
            &ScreenSharer::onScreenCaptureFrameReady);
    connect(m_frameProducer, &ScreenCaptureFrameProducer::stateChanged, this,
            &ScreenSharer::onScreenCaptureFrameProducerStateChanged);
    // Emitted on the encoder's thread: reaches this object queued.
    connect(m_encoder, &VideoStreamEncoder::frameEncoded, this, &ScreenSharer::onEncodedVideoFrameReady);

    connect(RoomDisplayNameWatcher::instance(m_roomId, model), &RoomDisplayNameWatcher::changed, this,
            &ScreenSharer::updateRoomName);
    Network *network = m_viewContext->network();
    connect(network, &Network::networkMessage, this, &ScreenSharer::onIncomingMessage);
    connect(network, &Network::loginStatusChanged, this, &ScreenSharer::onLoginStatusChanged);
    connect(m_keyFrameRequester, &ScreenSharerKeyFrameRequester::keyFrameRequested, m_encoder,
            &VideoStreamEncoder::forceKeyFrame, Qt::QueuedConnection);

    configure();
}

void ScreenSharer::configure()
{
    // Read once before the control is touched: its change signals are already connected to
    // onScreenCaptureParamsChanged, which writes these same preferences.
    const RoomWidgetPrefs prefs = MainWidgetUiConfig::getFrom(m_viewContext->profile()).roomWidgetPrefs(m_roomId);
    m_control->setScreenSharingPictureQuality(ScreenSharingPictureQuality::fromInt(prefs.m_screenSharingPictureQuality));
    m_control->setGeometry(adjustedScreenSharingControlGeo(prefs.m_screenSharingControlGeometry));
    updateRoomName();
    WidgetUtil::fitToDesktop(m_control);
}

QWidget *ScreenSharer::window() const
{
    // Prefers the window of the nearest widget above the sharer in the object tree, passing over
    // parents that are not widgets. The fallback is the main widget's window, and the result may
    // be null.
    for (QObject *o = parent(); o; o = o->parent())
        if (auto *widget = qobject_cast<QWidget *>(o))
            return widget->window();
    QWidget *mainWidget = m_viewContext->mainWidget();
    return mainWidget ? mainWidget->window() : nullptr;
}

QRect ScreenSharer::adjustedScreenSharingControlGeo(const QRect &stored) const
{
    QScreen *primary = QGuiApplication::primaryScreen();
    if (!stored.isNull() && primary) {
        // Limits the stored rectangle to the area spanned by the screens. One left on a screen
        // that is gone no longer overlaps and falls through to the default. One at x 1800 and 800
        // wide, on a desktop reaching from 0 to 1920, comes back 120 wide.
        const QRect inside = stored.intersected(primary->virtualGeometry());
        if (inside.isValid())
            return inside;
    }
    QWidget *reference = window();
    const DpiInfo dpi(reference);
    QSize size(int(std::lround(dpi.dipToLogicalX(DefaultControlSizeDip.width()))),
               int(std::lround(dpi.dipToLogicalY(DefaultControlSizeDip.height()))));
    QScreen *screen = reference ? reference->screen() : primary;
    if (screen)
        size = size.boundedTo(screen->availableGeometry().size());
    if (!reference) {
        const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), size);
        return QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size);
    }
    // Centres on the reference window: left 100 and width 1000 with a size of 800 give left 200.
    // For a window narrower than the control the offset is negative, so the control sticks out
    // equally on both sides.
    const QRect geometry = reference->geometry();
    return QRect(geometry.left() + (geometry.width() - size.width()) / 2,
                 geometry.top() + (geometry.height() - size.height()) / 2, size.width(), size.height());
}

void ScreenSharer::showWizard()
{
    m_control->hide();
    ToolWidgetOptions options;
    options.setClosableIfInOverlay(true)
        .setCloseOnClickOutside(true)
        .setInScrollArea(false)
        .setInToolWindowIfOnDesktop(false)
        .setUndockableIfOnDesktop(true)
        .setKeepWindowPosIfOnDesktop(false)
        .setMaximizePolicy(OverlayWidget::MaximizePolicy(2))
        .setTitleBarVisible(true);
    const ToolWidgetKey key(QStringLiteral("ScreenSharingWizard"), m_viewContext->profile()->profileName(),
                            QString::number(m_roomId));
    QPointer<ScreenSharer> self(this);
    ToolWidget::popup(
        [self, this]() -> QWidget * {
            ScreenSharingWizard *wizard =
                ScreenSharingWizard::createImpl(m_roomId, m_viewContext, m_viewContext->mainWidget());
            wizard->setWindowTitle(QStringLiteral("Screen Sharing Wizard - ")
                                   + m_viewContext->model()->roomDisplayName(m_roomId));
            connect(wizard, &ScreenSharingWizard::finished, this, &ScreenSharer::onWizardFinished);
            connect(this, &QObject::destroyed, wizard, &QObject::deleteLater);
            return wizard;
        },
        m_viewContext->hostForToolWidget(), key, options);
}

void ScreenSharer::onWizardFinished(const ScreenSharingWizardResult &result)
{
    if (result.isNull() || !result.captureTarget().isValid()) {
        deleteLater();
        return;
    }
    const ScreenCaptureTarget &target = result.captureTarget();
    // For a target other than a desktop rectangle, the end of sharing is also the end of the
    // sharer; with a rectangle the sharer stays for another start. This connection is made after
    // the one in initialize, so onScreenSharingEnabledChanged has run finishScreenSharing before
    // the control is hidden here.
    if (target.type() != ScreenCaptureTarget::DesktopSubRect) {
        connect(m_control, &ScreenSharingControl::screenSharingEnabledChanged, this, [this](bool enabled) {
            if (enabled)
                return;
            if (m_control)
                m_control->hide();
            deleteLater();
        });
    }
    if (result.isTargetSoundSharingEnabled())
        m_audioSharer->setScreenTargetCapture(target);
    m_frameProducer->setScreenCaptureTarget(target);
    m_control->show();
    m_control->setSoundSharingEnabled(result.isTargetSoundSharingEnabled());
    m_control->setScreenSharingPictureQuality(result.pictureQuality());
    if (target.type() == ScreenCaptureTarget::DesktopSubRect)
        m_control->setScreenCaptureFrameMaximized(result.isScreenCaptureControlMaximized());
    m_control->startCapturingTarget(target);
    m_controlNeeds->setUsersWithRemoteControl(result.userIdsWithRemoteControl());
}

void ScreenSharer::onScreenSharingEnabledChanged(bool enabled)
{
    if (!enabled) {
        finishScreenSharing();
        return;
    }
    if (!m_control)
        return;
    const ScreenCaptureTarget target = m_control->captureTarget();
    m_frameProducer->setScreenCaptureTarget(target);
    m_frameProducer->start();
    if (m_control->isSoundSharingEnabled())
        m_audioSharer->setScreenTargetCapture(target);
    // For a rectangle the frame size is known in advance, so the encoder is configured before it
    // starts. Other targets get their configuration with the captured frames in
    // onScreenCaptureFrameReady.
    if (target.type() == ScreenCaptureTarget::DesktopSubRect)
        onScreenCaptureParamsChanged();
    m_encoder->start();
}

// Scales a base rate, chosen by quality, with the pixel count. At the default base of 2000,
// 1280x720 has 921600 pixels and gives 2000, and 1920x1080 gives 4500. The lower limit turns the
// 139 of a 320x200 picture, or the 0 of an empty one, into 300. The upper limit holds 7680x4320 at
// Highest, which would be 144000, to 40000.
unsigned ScreenSharer::bitrateForSizeInPixels(const QSize &size, int pictureQuality)
{
    int q = 2000;
    switch (pictureQuality) {
    case ScreenSharingPictureQuality::Lowest:
        q = 800;
        break;
    case ScreenSharingPictureQuality::Low:
        q = 1400;
        break;
    case ScreenSharingPictureQuality::High:
        q = 3000;
        break;
    case ScreenSharingPictureQuality::Highest:
        q = 4000;
        break;
    default:
        break;
    }
    // Multiplied as 64-bit integers, since width times height can exceed the int range.
    const double pixels = double(qint64(size.width()) * qint64(size.height()));
    const double bitrate = std::round(pixels * q / 921600.0);
    return unsigned(qBound(300.0, bitrate, 40000.0));
}

unsigned ScreenSharer::bitrateForSizeInPixels(const QSize &size) const
{
    const int quality = m_control ? m_control->screenSharingPictureQuality().toInt()
                                  : int(ScreenSharingPictureQuality::Medium);
    return bitrateForSizeInPixels(size, quality);
}

void ScreenSharer::onScreenCaptureFrameReady(const ScreenCaptureFrame &frame)
{
    // While more than MaxUnansweredFrames requests wait for a response, new captures are dropped
    // before encoding, so a slow connection does not build up a backlog. Dropping encoded frames
    // instead would break later ones that build on them.
    if (m_sentFrameRequestIds.size() > MaxUnansweredFrames)
        return;
    // A shared window can change its size between frames, so the configuration is taken from the
    // frame itself.
    if (m_control && m_control->captureTarget().type() != ScreenCaptureTarget::DesktopSubRect) {
        const QSize size = frame.image.size();
        m_encoder->setConfig(VideoStreamEncoderConfig(VideoCodecType::VP9, size, FrameRate,
                                                      bitrateForSizeInPixels(size), KeyFrameDistanceMs, false, true));
    }
    m_encoder->enqueueFrame(ScreenSharingUtil::toVideoFrame(frame));
}

void ScreenSharer::onEncodedVideoFrameReady(const EncodedVideoFrame &frame)
{
    Network *network = m_viewContext->network();
    // Encoded frames arrive queued, so one can still come in after the encoder has stopped; it is
    // dropped here.
    if (!network->isLoggedIn() || !m_encoder->isStarted())
        return;
    const csp::SendScreenVideoFrameRequest request(csp::Request::nextRequestId(), m_roomId,
                                                   ScreenSharingUtil::serializeEncodedScreenVideoFrame(frame));
    network->sendToServer(request);
    m_sentFrameRequestIds.append(request.requestId());
}

void ScreenSharer::onIncomingMessage(const csp::NetworkMessage &message)
{
    if (message.type() == csp::NetworkMessageType::SendScreenVideoFrameResponse) {
        m_sentFrameRequestIds.removeAll(static_cast<const csp::SendScreenVideoFrameResponse &>(message).requestId());
        return;
    }
    if (message.type() != csp::NetworkMessageType::RemoteUserInputEvent)
        return;
    if (!m_control)
        return;
    const std::unique_ptr<RemoteViewerInputEvent> event = acceptedRemoteInput(
        static_cast<const csp::RemoteUserInputEvent &>(message), m_roomId, m_viewContext->model()->myUserId(),
        m_controlNeeds->screenViewerWithRemoteControlUserIds(), m_control->isScreenSharingEnabled(),
        m_control->captureTarget().type());
    if (event)
        m_control->remoteViewerInputEvent(*event);
}

// Decides from its arguments alone whether a viewer's input may act on this screen, and returns
// null for a refusal. The room must match, the addressed user must be this one and the sender must
// hold remote control. The payload is parsed after these and the sharing checks have passed.
std::unique_ptr<RemoteViewerInputEvent> ScreenSharer::acceptedRemoteInput(const csp::RemoteUserInputEvent &input,
                                                                          qint64 roomId, qint64 myUserId,
                                                                          const FlatSet<qint64> &grantedUserIds,
                                                                          bool isSharing,
                                                                          ScreenCaptureTarget::Type targetType)
{
    if (input.roomId() != roomId || input.slaveUserId() != myUserId || !grantedUserIds.contains(input.masterUserId()))
        return nullptr;
    // Input is taken only while sharing, and never into a shared window.
    if (!isSharing || targetType == ScreenCaptureTarget::Window || targetType == ScreenCaptureTarget::Null)
        return nullptr;
    std::unique_ptr<RemoteViewerInputEvent> event(RemoteViewerInputEvent::createFromByteArray(input.eventData()));
    // The sender is named twice, in the message and inside the payload. Requiring both to agree
    // keeps one viewer from acting under another's id.
    if (!event || viewerIdOf(*event) != input.masterUserId())
        return nullptr;
    return event;
}

void ScreenSharer::onScreenCaptureParamsChanged()
{
    if (!m_control)
        return;
    MainWidgetUiConfig config = MainWidgetUiConfig::getFrom(m_viewContext->profile());
    RoomWidgetPrefs prefs = config.roomWidgetPrefs(m_roomId);
    prefs.m_isNull = false;
    prefs.m_roomId = m_roomId;
    // The geometry of a maximized frame is not stored, so the last normal size is kept for the
    // next session.
    if (!m_control->isScreenCaptureFrameMaximized())
        prefs.m_screenSharingControlGeometry = m_control->geometry();
    prefs.m_screenSharingPictureQuality = qint8(m_control->screenSharingPictureQuality().toInt());
    config.setRoomWidgetPrefs(prefs);
    config.saveTo(m_viewContext->profile());

    const ScreenCaptureTarget target = m_control->captureTarget();
    // An empty target is passed unless both sharing and sound are on, the same value
    // finishScreenSharing uses to end sound capture.
    m_audioSharer->setScreenTargetCapture(
        m_control->isScreenSharingEnabled() && m_control->isSoundSharingEnabled() ? target : ScreenCaptureTarget());

    if (target.type() != ScreenCaptureTarget::DesktopSubRect)
        return;
    const QRect rect = target.desktopSubRect();
    // The rectangle is in logical units while the encoder is set up in device pixels: 800x600 at a
    // ratio of 1.5 becomes 1200x900.
    const double ratio = m_control->devicePixelRatioF();
    const QSize size(int(std::lround(rect.width() * ratio)), int(std::lround(rect.height() * ratio)));
    m_encoder->setConfig(
        VideoStreamEncoderConfig(VideoCodecType::VP9, size, FrameRate, bitrateForSizeInPixels(size), -1, false, true));
    m_frameProducer->setScreenCaptureTarget(ScreenCaptureTarget(rect));
}

void ScreenSharer::onSoundSharingEnabledChanged(bool enabled)
{
    m_audioSharer->setScreenTargetCapture(enabled && m_control && m_control->isScreenSharingEnabled()
                                              ? m_control->captureTarget()
                                              : ScreenCaptureTarget());
}

void ScreenSharer::onScreenSharingControlDraggingOrResizingStateChanged(bool draggingOrResizing)
{
    if (draggingOrResizing)
        m_frameProducer->pause();
    else if (m_frameProducer->isPaused())
        m_frameProducer->start();
}

void ScreenSharer::onScreenCaptureFrameProducerStateChanged(ScreenCaptureFrameProducer::State state)
{
    if (state != ScreenCaptureFrameProducer::Stopped)
        return;
    // The producer can stop while the control still has sharing switched on. Switching it off may
    // already run finishScreenSharing through the signal; the call below covers the case without a
    // control or without a change.
    if (m_control)
        m_control->setScreenSharingEnabled(false);
    finishScreenSharing();
}

// May run more than once for one session, for instance when sharing is switched off and the
// control is destroyed later, so its steps must bear repetition.
void ScreenSharer::finishScreenSharing()
{
    // Stopped first: encoded frames still queued are then dropped in onEncodedVideoFrameReady and
    // do not follow the notice sent at the end.
    m_encoder->stop();
    m_audioSharer->setScreenTargetCapture(ScreenCaptureTarget());
    // A stateChanged emitted inside stop() would bring onScreenCaptureFrameProducerStateChanged
    // back into this method. The former blocking state is restored, not simply cleared.
    const bool wereBlocked = m_frameProducer->blockSignals(true);
    m_frameProducer->stop();
    m_frameProducer->blockSignals(wereBlocked);
    m_controlNeeds->disableRemoteControlForAllUsers();
    m_viewContext->network()->sendToServer(csp::NotifyScreenSharingFinishedCommand(m_roomId));
}

void ScreenSharer::onScreenSharingControlDestroyed()
{
    // Cleared first, because the control is already being destroyed and the other methods test
    // this pointer before they use it.
    m_control = nullptr;
    finishScreenSharing();
    deleteLater();
}

void ScreenSharer::onLoginStatusChanged(bool isLoggedIn)
{
    if (isLoggedIn)
        m_keyFrameRequester->requestKeyFrame();
    // Responses to requests sent before the change can no longer be counted on. Ids left here
    // would count as unanswered and could hold up capturing for good.
    m_sentFrameRequestIds.clear();
}

void ScreenSharer::onScreenSharePermissionChanged()
{
    // The destructor does the rest: it deletes the control, which ends the sharing.
    if (m_permissionWatcher->permission().isDenied())
        deleteLater();
}

void ScreenSharer::updateRoomName()
{
    if (m_control)
        m_control->setScreenCaptureFrameTitle(m_viewContext->model()->roomDisplayName(m_roomId));
}

} // namespace screen_sharer_impl
