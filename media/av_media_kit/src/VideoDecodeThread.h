/*
 * Offers decoding as a call that does not wait: decode posts the packet to the worker's thread,
 * and frames or an error come back as signals.
 */
#pragma once

#include "CodecType.h"
#include "VideoFrame.h"
#include "VideoPacket.h"

#include <QObject>

#include <vector>

class QThread;

namespace av_media_kit_core_impl {
class VideoDecodeWorker;
} // namespace av_media_kit_core_impl

namespace av_media_kit {

// Decodes packets on a high-priority thread of its own.
class VideoDecodeThread : public QObject
{
    Q_OBJECT

public:
    VideoDecodeThread(CodecType codecType, QObject *parent);
    ~VideoDecodeThread() override;

    CodecType codecType() const;
    void decode(const VideoPacket &packet);

signals:
    void videoFramesDecoded(const std::vector<av_media_kit::VideoFrame> &frames);
    void errorOccured();

private:
    // Has no QObject parent, so the destructor must see to its deletion.
    av_media_kit_core_impl::VideoDecodeWorker *m_worker = nullptr;
    QThread *m_thread = nullptr;
};

} // namespace av_media_kit
