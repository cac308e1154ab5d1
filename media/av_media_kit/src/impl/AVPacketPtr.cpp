/*
 * Converts packets between VideoPacket and AVPacket, copying payload and side data each way so
 * that neither depends on the other's memory. createFrom builds a padded buffer, hands it to the
 * AVPacket, sets timing and flags and lets parse() attach the side data. toVideoPacket writes each
 * side data entry in the layout parse() reads, a type followed by a payload.
 */
#include "impl/AVPacketPtr.h"

#include "impl/FfmpegError.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/packet.h>
}

namespace av_media_kit_core_impl {

using av_media_kit::VideoPacket;
using av_media_kit::VideoPacketExtraData;
using av_media_kit::VideoPacketExtraDataList;

AVPacketPtr AVPacketPtr::createFrom(const VideoPacket &videoPacket)
{
    AVPacketPtr packet;
    if (!packet)
        return AVPacketPtr(nullptr);
    const qsizetype size = videoPacket.m_data.size();
    // av_packet_from_data needs memory from av_malloc with padding behind the payload. The padding
    // is not part of the size passed on: for 1000 bytes the packet reports 1000.
    auto *buffer = static_cast<uint8_t *>(av_malloc(size_t(size) + AV_INPUT_BUFFER_PADDING_SIZE));
    if (!buffer)
        return AVPacketPtr(nullptr);
    if (size > 0)
        std::memcpy(buffer, videoPacket.m_data.constData(), size_t(size));
    std::memset(buffer + size, 0, AV_INPUT_BUFFER_PADDING_SIZE);
    const int result = av_packet_from_data(packet.get(), buffer, int(size));
    if (result < 0) {
        Error(result).print();
        // The packet takes over the buffer only on success, so after a failure it has to be freed
        // here.
        av_free(buffer);
        return AVPacketPtr(nullptr);
    }
    packet->stream_index = videoPacket.m_streamIndex;
    if (videoPacket.m_isKeyFrame)
        packet->flags |= AV_PKT_FLAG_KEY;
    else
        packet->flags &= ~AV_PKT_FLAG_KEY;
    packet->duration = videoPacket.m_duration;
    packet->pts = videoPacket.m_pts;
    packet->dts = videoPacket.m_dts;
    // The QSize serves as a fraction, with the width as numerator and the height as denominator:
    // QSize(1, 90000) is 1/90000 of a second.
    packet->time_base = AVRational{videoPacket.m_timeBase.width(), videoPacket.m_timeBase.height()};
    if (!parse(videoPacket.m_extraDataList, &packet))
        return AVPacketPtr(nullptr);
    return packet;
}

bool AVPacketPtr::parse(const VideoPacketExtraDataList &list, AVPacketPtr *packet)
{
    for (const VideoPacketExtraData &item : list) {
        // Items of another type are skipped and do not make the packet fail.
        if (item.m_type != VideoPacketExtraData::AVPacketSideData)
            continue;
        ArgReader reader(item.m_data);
        const int type = reader.nextInt32();
        const QByteArray payload = reader.nextByteArray();
        // The number is about to be cast to an FFmpeg enum, so -1 and AV_PKT_DATA_NB, the first
        // value past the known types, are both refused.
        if (reader.hasError() || type < 0 || type >= AV_PKT_DATA_NB) {
            qWarning() << "Error deserializing FFMPEG_AVPACKET_EXTRADATA";
            return false;
        }
        // The packet owns the returned memory. If a later item fails, the earlier ones stay
        // attached, which is why createFrom then gives up the whole packet.
        uint8_t *target = av_packet_new_side_data(packet->get(), AVPacketSideDataType(type), size_t(payload.size()));
        if (!target)
            return false;
        if (!payload.isEmpty())
            std::memcpy(target, payload.constData(), size_t(payload.size()));
    }
    return true;
}

VideoPacket AVPacketPtr::toVideoPacket() const
{
    const AVPacket *packet = get();
    if (!packet)
        return VideoPacket();
    VideoPacketExtraDataList list;
    for (int i = 0; i < packet->side_data_elems; ++i) {
        const AVPacketSideData &side = packet->side_data[i];
        ArgList args;
        // FFmpeg's own type number is stored, so the reading side needs an FFmpeg that numbers the
        // types alike.
        args.appendInt32(side.type);
        args.appendByteArray(QByteArray(reinterpret_cast<const char *>(side.data), qsizetype(side.size)));
        list.append(VideoPacketExtraData(VideoPacketExtraData::AVPacketSideData, args.data()));
    }
    return VideoPacket(QByteArray(reinterpret_cast<const char *>(packet->data), packet->size),
                       packet->stream_index, (packet->flags & AV_PKT_FLAG_KEY) != 0, packet->duration,
                       packet->pts, packet->dts, QSize(packet->time_base.num, packet->time_base.den), list);
}

} // namespace av_media_kit_core_impl
