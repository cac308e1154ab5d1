#pragma once

#include "VideoFrame.h"
#include "video_stream_kit/EncodedVideoFrame.h"
#include "video_stream_kit/VideoStreamEncoderConfig.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>

class CameraListener;
class ModelEvent;
class ProfileUpdatedEvent;
class VideoStreamEncoder;
class ViewContext;

namespace client_server_protocol {
class NetworkMessage;
}

namespace video_streamer_impl {

// The layered streamer: the camera goes through the video stream kit's VP9 encoder with
// spatial layers, each frame to the server as one request whose answer carries the
// server's time. From the spacing of the answers it judges whether the path fills up
// and withholds top layers, then halves or doubles frame size and bitrate.
class VideoStreamerImplOld : public QObject
{
    Q_OBJECT

public:
    struct VideoFrameTransitionTimings
    {
        qint32 requestId = 0;
        qint64 sentUtcMillis = 0;
        qint64 serverUtcMillis = 0;
    };

    static constexpr int MaxFramesInTransit = 30;
    static constexpr int StatsSampleCount = 32;
    // Records of frames sent longer ago than this are taken as lost.
    static constexpr qint64 InTransitExpiryMs = 5000;

    VideoStreamerImplOld(ViewContext *viewContext, QObject *parent);
    ~VideoStreamerImplOld() override;

    static VideoStreamEncoderConfig maxConfig();

    VideoStreamEncoder *encoder() const { return m_encoder; }
    CameraListener *cameraListener() const { return m_cameraListener; }
    int skippedLayersCount() const { return m_skippedLayersCount; }
    const QList<VideoFrameTransitionTimings> &framesInTransit() const { return m_framesInTransit; }
    const QList<VideoFrameTransitionTimings> &timings() const { return m_timings; }
    double averageFrameIntervalMs() const { return m_averageFrameIntervalMs; }
    double delayTrend() const { return m_delayTrend; }

    // The clock of sending and of the adaptation timers; tests set their own.
    using Clock = qint64 (*)();
    static void setClockForTesting(Clock clock);

public slots:
    void onCameraFrame(const av_media_kit::VideoFrame &frame);
    void onFrameEncoded(const EncodedVideoFrame &frame);
    void onProfileUpdated(const ProfileUpdatedEvent &event);
    void onModelEvent(const ModelEvent &event);
    void onNetworkMessage(const client_server_protocol::NetworkMessage &message);
    void onNetworkStateChanged();
    void initStats();
    void updateStats();
    void resetStats();
    void tryDecreaseQuality();
    void tryIncreaseQuality();
    void nextQualityLevelConfig(bool higher, VideoStreamEncoderConfig *config);
    int minBitrateForFrameSize(const QSize &frameSize);
    QSize frameSizeForBitrate(int bitrate);

private:
    void startVideoStream();
    void stopVideoStream();
    void renewCameraListener();
    void removeCameraListener();
    void expireFramesInTransit(qint64 nowMs);
    double frameIntervalMs() const;

    // Milliseconds since a mark on the streamer's clock.
    class Stopwatch
    {
    public:
        void restart();
        qint64 elapsed() const;

    private:
        qint64 m_start = 0;
    };

    ViewContext *m_viewContext;
    VideoStreamEncoder *m_encoder;
    CameraListener *m_cameraListener = nullptr;
    quint32 m_nextFrameIndex = 1;
    VideoStreamEncoderConfig m_maxConfig;
    int m_skippedLayersCount = 0;
    QList<VideoFrameTransitionTimings> m_framesInTransit;
    QList<VideoFrameTransitionTimings> m_timings;
    Stopwatch m_decreaseTimer;
    Stopwatch m_increaseTimer;
    Stopwatch m_lastDecreaseRequestTimer;
    double m_averageFrameIntervalMs = 0;
    double m_delayTrend = 0;
};

} // namespace video_streamer_impl
