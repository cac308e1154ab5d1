#pragma once

#include "impl/AVPacketPtr.h"

#include <deque>

namespace av_media_kit_core_impl {

// Where a decoding context pulls packets from. next() leaves a packet that still holds
// data alone; it fills an empty one with the next packet when there is one; false only
// on a read error.
class AVPacketSource
{
public:
    virtual ~AVPacketSource() = default;
    virtual bool isOpen() const = 0;
    virtual bool next(AVPacketPtr *packet) = 0;
};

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
