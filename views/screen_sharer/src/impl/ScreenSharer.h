#pragma once

#include "ScreenCaptureFrameProducer.h"

#include "ScreenCaptureTarget.h"
#include "prime/FlatSet.h"

#include <QList>
#include <QObject>
#include <QRect>

#include <memory>

class EncodedVideoFrame;
class RemoteViewerInputEvent;
class ScreenCaptureFrame;
class ScreenSharingControl;
class ScreenSharingWizardResult;
class ShareScreenPermissionWatcher;
class VideoStreamEncoder;
class ViewContext;

namespace client_server_protocol {
class NetworkMessage;
class RemoteUserInputEvent;
}

namespace screen_sharer_impl {

class AudioSharer;
class ScreenSharerKeyFrameRequester;
class ScreenSharingControlNeedsImpl;

// Shares a screen, a window or a desktop region into one room: opens the wizard, shows
// the control window, encodes the captured frames as VP9 and sends each to the server,
// dropping frames while too many are unanswered. Sharing's end is told to the server.
class ScreenSharer : public QObject
{
    Q_OBJECT

public:
    // Frames captured while more than this many requests are unanswered are dropped.
    static constexpr int MaxUnansweredFrames = 5;
    static constexpr double FrameRate = 20.0;
    static constexpr qint32 KeyFrameDistanceMs = 60000;

    ScreenSharer(qint64 roomId, ViewContext *viewContext, QObject *parent);
    ~ScreenSharer() override;

    qint64 roomId() const { return m_roomId; }
    ScreenSharingControl *control() const { return m_control; }
    ScreenSharingControlNeedsImpl *controlNeeds() const { return m_controlNeeds; }
    ScreenCaptureFrameProducer *frameProducer() const { return m_frameProducer; }
    VideoStreamEncoder *encoder() const { return m_encoder; }
    ScreenSharerKeyFrameRequester *keyFrameRequester() const { return m_keyFrameRequester; }
    AudioSharer *audioSharer() const { return m_audioSharer; }
    int unansweredFrameCount() const { return int(m_sentFrameRequestIds.size()); }

    // Kilobits per second for a frame of this size at the control window's quality.
    static unsigned bitrateForSizeInPixels(const QSize &size, int pictureQuality);

    // A viewer's input that may steer this desktop: for this room, with me as the slave,
    // from a master in the granted set whose event names that master, while sharing a
    // screen or a region. Null for anything else.
    static std::unique_ptr<RemoteViewerInputEvent> acceptedRemoteInput(
        const client_server_protocol::RemoteUserInputEvent &input, qint64 roomId, qint64 myUserId,
        const FlatSet<qint64> &grantedUserIds, bool isSharing, ScreenCaptureTarget::Type targetType);

signals:
    void isAboutToBeDestroyed(ScreenSharer *sharer);

public slots:
    void onWizardFinished(const ScreenSharingWizardResult &result);
    void onScreenCaptureFrameReady(const ScreenCaptureFrame &frame);
    void onEncodedVideoFrameReady(const EncodedVideoFrame &frame);
    void onScreenCaptureParamsChanged();
    void onSoundSharingEnabledChanged(bool enabled);
    void onScreenSharingEnabledChanged(bool enabled);
    void onScreenSharingControlDraggingOrResizingStateChanged(bool draggingOrResizing);
    void onScreenSharingControlDestroyed();
    void onScreenCaptureFrameProducerStateChanged(ScreenCaptureFrameProducer::State state);
    void onIncomingMessage(const client_server_protocol::NetworkMessage &message);
    void onLoginStatusChanged(bool isLoggedIn);
    void onScreenSharePermissionChanged();
    void updateRoomName();
    void finishScreenSharing();

private:
    void initialize();
    void configure();
    void showWizard();
    unsigned bitrateForSizeInPixels(const QSize &size) const;
    QRect adjustedScreenSharingControlGeo(const QRect &stored) const;
    QWidget *window() const;

    qint64 m_roomId;
    ViewContext *m_viewContext;
    ScreenSharingControlNeedsImpl *m_controlNeeds;
    ScreenSharingControl *m_control = nullptr;
    ScreenCaptureFrameProducer *m_frameProducer = nullptr;
    VideoStreamEncoder *m_encoder = nullptr;
    ScreenSharerKeyFrameRequester *m_keyFrameRequester;
    QList<int> m_sentFrameRequestIds;
    AudioSharer *m_audioSharer;
    ShareScreenPermissionWatcher *m_permissionWatcher = nullptr;
};

} // namespace screen_sharer_impl
