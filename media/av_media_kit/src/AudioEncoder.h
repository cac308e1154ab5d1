#pragma once

#include "AudioFrame.h"
#include "AudioPacket.h"

namespace av_media_kit {

// Compresses interleaved 16-bit PCM into Opus packets of the target duration, each
// with an RTP sequence number and a sample-based timestamp.
class AudioEncoder
{
public:
    virtual ~AudioEncoder() = default;

    virtual bool isValid() = 0;
    // A packet, or a null one when none is due or on failure.
    virtual AudioPacket encode(const AudioFrame &frame) = 0;
    // The next packet from samples still pending (input longer than one packet), or
    // a null one when less than a packet is pending.
    virtual AudioPacket encodePending() = 0;
    virtual void setTargetBitrate(int bitsPerSecond) = 0;
    virtual void setTargetDuration(AudioPacket::Duration duration) = 0;
    virtual void setDiscontiniousTransmissionEnabled(bool enabled) = 0;

    // Null unless the format is interleaved 16-bit; may still be invalid.
    static AudioEncoder *createImpl(const AudioFrameFormat &format, bool isSpeech);
};

} // namespace av_media_kit
