#pragma once

#include "VideoPacket.h"

#include <QObject>

#include <vector>

class GreenTimer;
class ModelEvent;
class ProfileUpdatedEvent;
class ViewContext;

namespace video_streamer_impl {

class CameraVideoFrameEncoder;

// The default streamer: while my intercom summary names rooms to stream the camera to,
// the camera goes through the media kit's encoder (codec, rate and size of the
// "VideoStreamer" section) and every packet goes to the server, as long as somebody
// watches or the video echo test is on. After an encoder error it starts again, waiting
// 1 s, then twice as long after each further error up to 30 s.
class VideoStreamerImpl : public QObject
{
    Q_OBJECT

public:
    static constexpr int FirstRestartDelayMs = 1000;
    static constexpr int MaxRestartDelayMs = 30000;

    VideoStreamerImpl(ViewContext *viewContext, QObject *parent);
    ~VideoStreamerImpl() override;

    CameraVideoFrameEncoder *encoder() const { return m_encoder; }
    int nextRestartDelayMs() const { return m_restartDelayMs; }

public slots:
    void onVideoPacketsEncoded(const std::vector<av_media_kit::VideoPacket> &packets);
    void onVideoEncoderErrorOccured();
    void onProfileUpdated(const ProfileUpdatedEvent &event);
    void onModelEvent(const ModelEvent &event);

private:
    bool startVideoStream();
    void stopVideoStream();
    void renewVideoEncoder();
    void updateVideoStreamState();
    bool isStreamWanted() const;

    ViewContext *m_viewContext;
    CameraVideoFrameEncoder *m_encoder = nullptr;
    GreenTimer *m_restartTimer;
    int m_restartDelayMs = FirstRestartDelayMs;
};

} // namespace video_streamer_impl
