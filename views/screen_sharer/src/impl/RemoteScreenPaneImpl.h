/*
 * Declares a pane that receives, decodes and shows one publisher's screen. Work enters through its
 * slots, as network messages, model changes, decoded frames, viewer input and timeouts, while the
 * event overrides handle zooming and resizing. Room and publisher ids are set in the constructor
 * and identify the stream for the pane's whole life.
 */
#pragma once

#include "RemoteScreenPane.h"

class GreenTimer;
class ModelEvent;
class RemoteViewerInputEvent;
class SharedScreenViewport;
class VideoFrame;
class VideoStreamDecoder;
class QGestureEvent;

namespace client_server_protocol {
class ScreenVideoFrameEvent;
}

namespace screen_sharer_impl {

class RemoteScreenPaneImpl : public RemoteScreenPane
{
    Q_OBJECT

public:
    static constexpr int RemoteScreenTimeoutMs = 15000;
    static constexpr int KeyFrameRequestIntervalMs = 5000;
    static constexpr double MinZoom = 1.0;
    static constexpr double MaxZoom = 3.0;
    static constexpr double ZoomStep = 0.05;
    static constexpr int MinViewportSide = 40;

    RemoteScreenPaneImpl(qint64 roomId, qint64 screenPublisherUserId, ViewContext *viewContext, QWidget *parent);
    ~RemoteScreenPaneImpl() override;

    qint64 screenPublisherUserId() const override { return m_screenPublisherUserId; }
    qint64 roomId() const { return m_roomId; }
    double zoom() const { return m_zoom; }
    // Hides QAbstractScrollArea::viewport(), which returns a different widget: this one is the
    // picture inside the scroll area, that one the area it scrolls in. Code that means the latter
    // must write QScrollArea::viewport().
    SharedScreenViewport *viewport() const { return m_viewport; }
    bool isWaitingForKeyFrame() const { return m_waitingForKeyFrame; }

public slots:
    void onNetworkMessage(const client_server_protocol::NetworkMessage &message) override;
    void onModelEvent(const ModelEvent &event);
    void onVideoFrameReady(const VideoFrame &frame);
    void onViewerInputEvent(const RemoteViewerInputEvent &event);
    void onRemoteScreenTimeout();
    void requestKeyFrame();
    void forceRequestKeyFrame();

protected:
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void onScreenVideoFrame(const client_server_protocol::ScreenVideoFrameEvent &event);
    void updateRemoteControlEnabledFromModel();
    void adjustWidgetSize();
    void nextZoom(int direction);
    bool onGesture(QGestureEvent *event);
    qint64 myUserId() const;

    qint64 m_roomId;
    qint64 m_screenPublisherUserId;
    ViewContext *m_viewContext;
    VideoStreamDecoder *m_decoder;
    SharedScreenViewport *m_viewport;
    GreenTimer *m_remoteScreenTimer;
    GreenTimer *m_keyFrameTimer;
    double m_zoom = 1.0;
    bool m_keyFrameRequestPending = false;
    // Starts true, since a stream can be decoded only from a key frame on, and a pane opened in
    // mid-stream can get other frames first.
    bool m_waitingForKeyFrame = true;
};

} // namespace screen_sharer_impl
