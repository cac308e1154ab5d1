/*
 * Fills codec parameters from a single packet in two independent ways: one sends the packet to a
 * freshly opened decoder and exports the decoder's state, the other looks for extradata and copies
 * just that. Both work on temporary FFmpeg contexts that are freed before returning, and both
 * report failure as false. The extradata route ends in copyExtradata, which swaps the buffer
 * inside the caller's parameters.
 */
#include "impl/AVPacketMetadataParser.h"

#include "impl/FfmpegError.h"

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/bsf.h>
}

namespace av_media_kit_core_impl {

AVCodecParameters *AVPacketMetadataParser::parse(AVCodecID, const AVPacket *)
{
    return nullptr;
}

bool AVPacketMetadataParser::tryFillCodecParametersFrom(AVCodecID codecId, const AVPacket *packet,
                                                        AVCodecParameters *parameters)
{
    const AVCodec *decoder = avcodec_find_decoder(codecId);
    if (!decoder || !packet || !parameters)
        return false;
    AVCodecContext *context = avcodec_alloc_context3(decoder);
    if (!context)
        return false;
    bool filled = false;
    int result = avcodec_open2(context, decoder, nullptr);
    // Each step runs only if the one before it succeeded, so every outcome reaches the single
    // cleanup below. No frame is fetched; the parameters are those the decoder holds once it has
    // accepted the packet.
    if (result >= 0)
        result = avcodec_send_packet(context, packet);
    if (result >= 0)
        result = avcodec_parameters_from_context(parameters, context);
    if (result < 0)
        Error(result).print();
    else
        filled = true;
    avcodec_free_context(&context);
    return filled;
}

bool AVPacketMetadataParser::tryFillCodecParametersExtradata(AVCodecID codecId, const AVPacket *packet,
                                                             AVCodecParameters *parameters)
{
    if (!packet || !parameters)
        return false;
    size_t size = 0;
    // Extradata that the packet carries itself wins, and no filter is set up then.
    const uint8_t *side = av_packet_get_side_data(packet, AV_PKT_DATA_NEW_EXTRADATA, &size);
    if (side && size > 0)
        return copyExtradata(parameters, side, size);

    const AVBitStreamFilter *filter = av_bsf_get_by_name("extract_extradata");
    if (!filter)
        return false;
    AVBSFContext *context = nullptr;
    int result = av_bsf_alloc(filter, &context);
    if (result < 0) {
        Error(result).print();
        return false;
    }
    bool copied = false;
    // The filter takes over the reference of the packet it is sent, so it gets a clone and the
    // caller's packet stays intact.
    AVPacket *input = av_packet_clone(packet);
    AVPacket *output = av_packet_alloc();
    // The codec has to be set before av_bsf_init, which checks it and sets up the filter for it.
    context->par_in->codec_id = codecId;
    result = av_bsf_init(context);
    if (result >= 0 && input && output)
        result = av_bsf_send_packet(context, input);
    if (result >= 0 && output)
        result = av_bsf_receive_packet(context, output);
    if (result < 0) {
        Error(result).print();
    } else if (context->par_out->extradata && context->par_out->extradata_size > 0) {
        copied = copyExtradata(parameters, context->par_out->extradata, size_t(context->par_out->extradata_size));
    } else {
        // The filter attaches what it finds in the bitstream to its output packet as side data, so
        // that is the second place to look.
        side = av_packet_get_side_data(output, AV_PKT_DATA_NEW_EXTRADATA, &size);
        if (side && size > 0)
            copied = copyExtradata(parameters, side, size);
    }
    av_packet_free(&input);
    av_packet_free(&output);
    av_bsf_free(&context);
    return copied;
}

bool AVPacketMetadataParser::copyExtradata(AVCodecParameters *parameters, const uint8_t *data, size_t size)
{
    // extradata_size is an int and the padding has to fit as well: with 64 bytes of padding, the
    // largest accepted size is 2147483583.
    if (size > size_t(INT32_MAX) - AV_INPUT_BUFFER_PADDING_SIZE)
        return false;
    // FFmpeg's bitstream readers may read past the end of the data, so zeroed padding follows it.
    // The padding is not counted in extradata_size.
    auto *buffer = static_cast<uint8_t *>(av_mallocz(size + AV_INPUT_BUFFER_PADDING_SIZE));
    if (!buffer)
        return false;
    std::memcpy(buffer, data, size);
    // Freed only after the copy, so a failed allocation keeps the old extradata, and data may even
    // point into the old buffer.
    av_freep(&parameters->extradata);
    parameters->extradata = buffer;
    parameters->extradata_size = int(size);
    return true;
}

} // namespace av_media_kit_core_impl
