#pragma once

#include "audio_frame/OldOmbrixAudioFrame.h"
#include "audio_frame/OmbrixAudioFrame.h"

#include <QByteArray>

namespace client_server_protocol_impl {

// Audio frames inside message arguments. The readers fail silently.
class AudioFrameSerializer
{
public:
    AudioFrameSerializer() = delete;

    static QByteArray toByteArray(const OmbrixAudioFrame &frame);
    static bool fromByteArray(const QByteArray &bytes, OmbrixAudioFrame *frame);

    // The older raw form: a 23-byte head, then the encoded data.
    static QByteArray toByteArray(const OldOmbrixAudioFrame &frame);
    static bool fromByteArray(const QByteArray &bytes, OldOmbrixAudioFrame *frame);
};

} // namespace client_server_protocol_impl
