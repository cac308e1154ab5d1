#pragma once

#include "CodecType.h"
#include "VideoEncoderConfig.h"
#include "VideoFrame.h"
#include "VideoPacket.h"

#include <QObject>

#include <vector>

class CameraListener;
class ConfigUpdatedEvent;
class ViewContext;

namespace av_media_kit {
class VideoEncodeThread;
}

namespace video_streamer_impl {

// The camera feeding an encoder: the encoding camera listener lives on the encode
// thread and hands its frames to the encoder there; a second listener on the GUI
// thread keeps the self view's picture (not while the video echo test is on).
class CameraVideoFrameEncoder : public QObject
{
    Q_OBJECT

public:
    CameraVideoFrameEncoder(ViewContext *viewContext, av_media_kit::CodecType codecType,
                            const av_media_kit::VideoEncoderConfig &config, QObject *parent);
    ~CameraVideoFrameEncoder() override;

    av_media_kit::CodecType codecType() const { return m_codecType; }
    CameraListener *localCameraListener() const { return m_localCameraListener; }

signals:
    void videoPacketsEncoded(const std::vector<av_media_kit::VideoPacket> &packets);
    void errorOccured();

public slots:
    void updateLocalCameraListener();
    void onConfigUpdated(const ConfigUpdatedEvent &event);
    void onCameraVideoFrame(const av_media_kit::VideoFrame &videoFrame);

private:
    ViewContext *m_viewContext;
    av_media_kit::CodecType m_codecType;
    CameraListener *m_localCameraListener = nullptr;
    CameraListener *m_cameraListener = nullptr;
    av_media_kit::VideoEncodeThread *m_encodeThread = nullptr;
};

// Whether the diagnostics' video echo test is on.
bool isVideoEchoEnabled();

} // namespace video_streamer_impl
