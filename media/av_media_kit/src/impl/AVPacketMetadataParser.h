#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {
#include <libavcodec/codec_id.h>
}

struct AVCodecParameters;
struct AVPacket;

namespace av_media_kit_core_impl {

// Codec parameters of a stream from one of its packets.
class AVPacketMetadataParser
{
public:
    // Always null: decoders take their parameters from the stream's in-band headers.
    static AVCodecParameters *parse(AVCodecID codecId, const AVPacket *packet);
    // Runs the packet through a temporary default decoder and copies its parameters.
    static bool tryFillCodecParametersFrom(AVCodecID codecId, const AVPacket *packet, AVCodecParameters *parameters);
    // The packet's new extradata, or what FFmpeg's extract_extradata filter finds.
    static bool tryFillCodecParametersExtradata(AVCodecID codecId, const AVPacket *packet,
                                                AVCodecParameters *parameters);
    static bool copyExtradata(AVCodecParameters *parameters, const uint8_t *data, size_t size);
};

} // namespace av_media_kit_core_impl
