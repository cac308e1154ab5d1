#pragma once

#include "impl/AVPacketSource.h"

#include <deque>

namespace av_media_kit_core_impl {

// A first-in first-out queue of packets handed in by the caller.
class RawAVPacketSource : public AVPacketSource
{
public:
    bool isOpen() const override { return true; }
    bool next(AVPacketPtr *packet) override;
    // False when the packet cannot be converted; nothing is queued then.
    bool append(const av_media_kit::VideoPacket &videoPacket);

private:
    std::deque<AVPacketPtr> m_packets;
};

} // namespace av_media_kit_core_impl
