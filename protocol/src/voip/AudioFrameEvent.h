/*
 * Delivers one audio packet in the older frame form, labelled with its sender and an audio channel
 * id. The sender and the channel travel beside the frame, so a receiver can choose the stream
 * without looking into the audio data.
 */
#pragma once

#include "audio_frame/OldOmbrixAudioFrame.h"
#include "core/Message.h"
#include "serializers/AudioFrameSerializer.h"

namespace client_server_protocol {

// One audio packet of a far-end stream in the older frame form, from the UDP channel.
class AudioFrameEvent : public Message<AudioFrameEvent, NetworkMessage>
{
    OMBRIX_MESSAGE(AudioFrameEvent)

public:
    AudioFrameEvent() = default;
    AudioFrameEvent(qint64 senderUserId, int audioChannelId, const OldOmbrixAudioFrame &audioFrame)
        : Message(false), m_senderUserId(senderUserId), m_audioChannelId(audioChannelId), m_audioFrame(audioFrame)
    {
    }

    qint64 senderUserId() const { return m_senderUserId; }
    int audioChannelId() const { return m_audioChannelId; }
    const OldOmbrixAudioFrame &audioFrame() const { return m_audioFrame; }

    // The channel is Int32 and the sender Int64; the reader checks element types, so widening
    // either one breaks peers that use the present layout.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_senderUserId, Int64),
        OMBRIX_FIELD(m_audioChannelId, Int32),
        OMBRIX_FIELD(m_audioFrame, Serialized<OldOmbrixAudioFrame, client_server_protocol_impl::AudioFrameSerializer>))

private:
    qint64 m_senderUserId = 0;
    int m_audioChannelId = 0;
    OldOmbrixAudioFrame m_audioFrame;
};

} // namespace client_server_protocol
