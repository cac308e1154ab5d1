/*
 * Delivers one Opus packet with its sender and the SSRC of its stream. It has the shape of
 * AudioFrameEvent, with the SSRC in the place of the channel id and the newer frame type.
 */
#pragma once

#include "audio_frame/OmbrixAudioFrame.h"
#include "core/Message.h"
#include "serializers/AudioFrameSerializer.h"

namespace client_server_protocol {

// One Opus packet of a far-end stream, from the UDP channel; the SSRC names the stream.
class OpusFrameEvent : public Message<OpusFrameEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(OpusFrameEvent)

public:
    OpusFrameEvent() = default;
    OpusFrameEvent(qint64 senderUserId, int ssrc, const OmbrixAudioFrame &audioFrame)
        : Message(false), m_senderUserId(senderUserId), m_ssrc(ssrc), m_audioFrame(audioFrame)
    {
    }

    qint64 senderUserId() const { return m_senderUserId; }
    int ssrc() const { return m_ssrc; }
    const OmbrixAudioFrame &audioFrame() const { return m_audioFrame; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_senderUserId, Int64),
        OMBRIX_FIELD(m_ssrc, Int32),
        OMBRIX_FIELD(m_audioFrame, Serialized<OmbrixAudioFrame, client_server_protocol_impl::AudioFrameSerializer>))

private:
    qint64 m_senderUserId = 0;
    // An SSRC is an unsigned 32-bit number in RTP but is held signed here, so 0xFFFFFFFF shows as
    // -1. Compare it for equality, not by size.
    int m_ssrc = 0;
    OmbrixAudioFrame m_audioFrame;
};

} // namespace client_server_protocol
