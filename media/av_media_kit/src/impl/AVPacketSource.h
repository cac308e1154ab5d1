#pragma once

#include "impl/AVPacketPtr.h"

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
    // True once an empty packet means the end of the stream, not "nothing yet": the
    // decoder then gives out the frames it still holds.
    virtual bool atEnd() const { return false; }
};

} // namespace av_media_kit_core_impl
