#pragma once

#include "VideoEncoder.h"

#include <QObject>

#include <memory>
#include <vector>

namespace av_media_kit_core_impl {

// Runs a video encoder on the encode thread; the encoder is made on the first frame.
class VideoEncodeWorker : public QObject
{
    Q_OBJECT

public:
    VideoEncodeWorker(av_media_kit::CodecType codecType, const av_media_kit::VideoEncoderConfig &config,
                      QObject *parent);
    ~VideoEncodeWorker() override;

    av_media_kit::CodecType codecType() const { return m_codecType; }
    const av_media_kit::VideoEncoderConfig &config() const { return m_config; }
    void encode(const av_media_kit::VideoFrame &frame);

signals:
    void videoPacketsEncoded(const std::vector<av_media_kit::VideoPacket> &packets);
    void errorOccured();

private:
    av_media_kit::CodecType m_codecType;
    av_media_kit::VideoEncoderConfig m_config;
    std::unique_ptr<av_media_kit::VideoEncoder> m_encoder;
};

} // namespace av_media_kit_core_impl
