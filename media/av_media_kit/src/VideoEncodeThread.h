#pragma once

#include "CodecType.h"
#include "VideoEncoderConfig.h"
#include "VideoFrame.h"
#include "VideoPacket.h"

#include <QObject>

#include <vector>

class QThread;

namespace av_media_kit_core_impl {
class VideoEncodeWorker;
} // namespace av_media_kit_core_impl

namespace av_media_kit {

// Encodes frames on a high-priority thread of its own; results arrive as signals in
// the creator's thread, in the order of the calls.
class VideoEncodeThread : public QObject
{
    Q_OBJECT

public:
    VideoEncodeThread(QThread *thread, CodecType codecType, const VideoEncoderConfig &config, QObject *parent);
    VideoEncodeThread(CodecType codecType, const VideoEncoderConfig &config, QObject *parent);
    ~VideoEncodeThread() override;

    CodecType codecType() const;
    const VideoEncoderConfig &config() const;
    QThread *codecThread() const { return m_thread; }
    void encode(const VideoFrame &frame);

signals:
    void videoPacketsEncoded(const std::vector<av_media_kit::VideoPacket> &packets);
    void errorOccured();

private:
    av_media_kit_core_impl::VideoEncodeWorker *m_worker = nullptr;
    QThread *m_thread = nullptr;
};

} // namespace av_media_kit
