#pragma once

#include "audio_frame/OmbrixAudioFrame.h"
#include "core/Message.h"
#include "serializers/AudioFrameSerializer.h"

#include <QMetaType>

namespace client_server_protocol {

// One Opus packet sent over the UDP channel: room -1 for calls and the intercom, the
// shared room for the sound of a screen sharing.
class TransmitOpusFrameCommand : public Message<TransmitOpusFrameCommand, NetworkMessage>
{
    OMBRIX_MESSAGE(TransmitOpusFrameCommand)

public:
    TransmitOpusFrameCommand() = default;
    TransmitOpusFrameCommand(qint64 roomId, const OmbrixAudioFrame &audioFrame)
        : Message(false), m_roomId(roomId), m_audioFrame(audioFrame)
    {
    }

    qint64 roomId() const { return m_roomId; }
    const OmbrixAudioFrame &audioFrame() const { return m_audioFrame; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_roomId, Int64),
        OMBRIX_FIELD(m_audioFrame, Serialized<OmbrixAudioFrame, client_server_protocol_impl::AudioFrameSerializer>))

private:
    qint64 m_roomId = -1;
    OmbrixAudioFrame m_audioFrame;
};

} // namespace client_server_protocol

Q_DECLARE_METATYPE(client_server_protocol::TransmitOpusFrameCommand)
