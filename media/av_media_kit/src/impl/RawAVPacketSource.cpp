/*
 * Queues converted packets in arrival order and hands them out one at a time by moving ownership
 * to the caller.
 */
#include "impl/RawAVPacketSource.h"

extern "C" {
#include <libavcodec/packet.h>
}

namespace av_media_kit_core_impl {

bool RawAVPacketSource::next(AVPacketPtr *packet)
{
    if ((*packet) && (*packet)->data)
        return true;
    // An empty queue also returns true and leaves the packet as it was.
    if (!m_packets.empty()) {
        *packet = std::move(m_packets.front());
        m_packets.pop_front();
    }
    return true;
}

bool RawAVPacketSource::append(const av_media_kit::VideoPacket &videoPacket)
{
    AVPacketPtr packet = AVPacketPtr::createFrom(videoPacket);
    if (!packet)
        return false;
    m_packets.push_back(std::move(packet));
    return true;
}

} // namespace av_media_kit_core_impl
