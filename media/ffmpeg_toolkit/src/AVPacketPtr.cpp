/*
 * Owns an FFmpeg packet and converts it to and from a positional argument list. toArgs() and
 * fromArgs() must agree on the layout: nine fixed values at positions 0 to 8, the last being the
 * side-data count, then a type and a byte array for each entry. Changing an append in one means
 * changing the indexes in the other.
 */
#include "AVPacketPtr.h"

#include "AVError.h"

#include <QDebug>

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/packet.h>
}

namespace ffmpeg_toolkit {

namespace {
// Side-data entries a packet read from a peer may carry.
constexpr int kMaxSideDataEntries = 64;
} // namespace

AVPacketPtr::AVPacketPtr() : m_packet(av_packet_alloc())
{
    if (!m_packet)
        qCritical() << "Failed to alloc video packet";
}

AVPacketPtr::AVPacketPtr(AVPacketPtr &&other) noexcept
{
    std::swap(m_packet, other.m_packet);
}

AVPacketPtr &AVPacketPtr::operator=(AVPacketPtr &&other) noexcept
{
    // The previous packet passes to other and is freed with it.
    std::swap(m_packet, other.m_packet);
    return *this;
}

AVPacketPtr::~AVPacketPtr()
{
    if (m_packet)
        av_packet_free(&m_packet);
}

ArgList AVPacketPtr::toArgs() const
{
    ArgList args;
    if (!m_packet)
        return args;
    args.appendInt64(m_packet->pts);
    args.appendInt64(m_packet->dts);
    args.appendByteArray(QByteArray(reinterpret_cast<const char *>(m_packet->data), m_packet->size));
    args.appendInt32(m_packet->stream_index);
    args.appendInt32(m_packet->flags);
    args.appendInt64(m_packet->duration);
    args.appendInt64(m_packet->pos);
    // The time base travels as a size, numerator as width and denominator as height, so 1/90000
    // becomes 1x90000; fromArgs() reverses this.
    args.appendSize(QSize(m_packet->time_base.num, m_packet->time_base.den));
    args.appendInt32(m_packet->side_data_elems);
    for (int i = 0; i < m_packet->side_data_elems; ++i) {
        const AVPacketSideData &side = m_packet->side_data[i];
        args.appendInt32(side.type);
        args.appendByteArray(QByteArray(reinterpret_cast<const char *>(side.data), qsizetype(side.size)));
    }
    return args;
}

// On failure this returns a newly allocated packet without data, not a null one. A partly filled
// packet is freed on the way out, along with its side data.
AVPacketPtr AVPacketPtr::fromArgs(const ArgList &args)
{
    AVPacketPtr packet;
    if (!packet)
        return AVPacketPtr();
    long long pts = 0;
    long long dts = 0;
    QByteArray data;
    int streamIndex = 0;
    int flags = 0;
    long long duration = 0;
    long long pos = 0;
    QSize timeBase;
    int sideDataCount = 0;
    if (!args.getInt64(0, &pts) || !args.getInt64(1, &dts) || !args.getByteArray(2, &data)
        || !args.getInt32(3, &streamIndex) || !args.getInt32(4, &flags) || !args.getInt64(5, &duration)
        || !args.getInt64(6, &pos) || !args.getSize(7, &timeBase) || !args.getInt32(8, &sideDataCount)
        || sideDataCount > kMaxSideDataEntries)
        return AVPacketPtr();
    packet->stream_index = streamIndex;
    packet->flags = flags;
    packet->pts = pts;
    packet->dts = dts;
    packet->duration = duration;
    packet->pos = pos;
    packet->time_base = AVRational{timeBase.width(), timeBase.height()};
    for (int k = 0; k < sideDataCount; ++k) {
        int type = 0;
        QByteArray bytes;
        // Entry k sits at 9 + 2k and 10 + 2k, so entry 1 is read from 11 and 12. The type is
        // range-checked before it is cast to the enum.
        if (!args.getInt32(9 + 2 * k, &type) || !args.getByteArray(10 + 2 * k, &bytes) || type < 0
            || type >= AV_PKT_DATA_NB)
            return AVPacketPtr();
        uint8_t *target = av_packet_new_side_data(packet.get(), AVPacketSideDataType(type), size_t(bytes.size()));
        if (!target)
            return AVPacketPtr();
        if (!bytes.isEmpty())
            std::memcpy(target, bytes.constData(), size_t(bytes.size()));
    }
    // FFmpeg's parsers and decoders may read beyond the payload, so the buffer needs zeroed
    // padding after it. The padding is not counted in the size passed below.
    auto *buffer = static_cast<uint8_t *>(av_malloc(size_t(data.size()) + AV_INPUT_BUFFER_PADDING_SIZE));
    if (!buffer)
        return AVPacketPtr();
    std::memset(buffer + data.size(), 0, AV_INPUT_BUFFER_PADDING_SIZE);
    const int result = av_packet_from_data(packet.get(), buffer, int(data.size()));
    if (result < 0) {
        // The packet takes ownership of the buffer only on success, so a failure has to free it
        // here.
        av_free(buffer);
        qCritical() << "Failed to set packet data:" << AVError::errorMessage(result);
        return AVPacketPtr();
    }
    // The buffer now belongs to the packet, but the pointer still refers to the same memory, so
    // the payload can be filled in afterwards.
    if (!data.isEmpty())
        std::memcpy(buffer, data.constData(), size_t(data.size()));
    return packet;
}

} // namespace ffmpeg_toolkit
