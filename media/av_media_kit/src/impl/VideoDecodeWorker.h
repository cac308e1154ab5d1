#pragma once

#include "VideoDecoder.h"

#include <QObject>

#include <memory>
#include <vector>

namespace av_media_kit_core_impl {

// Runs a video decoder on the decode thread; the first packet sets the decoder up.
class VideoDecodeWorker : public QObject
{
    Q_OBJECT

public:
    VideoDecodeWorker(av_media_kit::CodecType codecType, QObject *parent);
    ~VideoDecodeWorker() override;

    av_media_kit::CodecType codecType() const { return m_codecType; }
    void decode(const av_media_kit::VideoPacket &packet);

signals:
    void videoFramesDecoded(const std::vector<av_media_kit::VideoFrame> &frames);
    void errorOccured();

private:
    av_media_kit::CodecType m_codecType;
    std::unique_ptr<av_media_kit::VideoDecoder> m_decoder;
};

} // namespace av_media_kit_core_impl
