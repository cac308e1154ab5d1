/*
 * Encodes a continuous sine in steps of 480 samples, m_sample carrying the position between
 * packets.
 */
#include "VoiceTestSignals.h"

#include "../audio_kit/AudioSignals.h"

namespace voip_test {

av_media_kit::AudioPacket TonePackets::next()
{
    const AudioFrame frame = audio_kit_test::sineFrame(Mono48k, m_frequency, m_amplitude, 480, m_sample);
    m_sample += 480;
    return m_encoder->encode(frame);
}

} // namespace voip_test
