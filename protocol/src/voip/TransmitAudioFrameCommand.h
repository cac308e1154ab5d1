/*
 * Carries one encoded audio packet to the server in the older frame form. The frame is the only
 * field: there is no request id, and no room id as in TransmitOpusFrameCommand.
 */
#pragma once

#include "audio_frame/OldOmbrixAudioFrame.h"
#include "core/Message.h"
#include "serializers/AudioFrameSerializer.h"

#include <QMetaType>

namespace client_server_protocol {

// One encoded audio packet in the older frame form, sent over the UDP channel.
class TransmitAudioFrameCommand : public Message<TransmitAudioFrameCommand, NetworkMessage>
{
    OMBRIX_MESSAGE(TransmitAudioFrameCommand)

public:
    TransmitAudioFrameCommand() = default;
    explicit TransmitAudioFrameCommand(const OldOmbrixAudioFrame &audioFrame)
        : Message(false)
        , m_audioFrame(audioFrame)
    {
    }

    const OldOmbrixAudioFrame &audioFrame() const { return m_audioFrame; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_audioFrame, Serialized<OldOmbrixAudioFrame, client_server_protocol_impl::AudioFrameSerializer>))

private:
    OldOmbrixAudioFrame m_audioFrame;
};

} // namespace client_server_protocol

// Lets the command be stored in a QVariant. The macro specializes a Qt template, so it has to
// stand outside the namespace, and it needs the public default constructor.
Q_DECLARE_METATYPE(client_server_protocol::TransmitAudioFrameCommand)
