/*
 * Declares an Opus encoder behind the AudioEncoder interface. It keeps the codec instance, a byte
 * buffer of pending input, an output buffer and the sequence number and timestamp of the next
 * packet, so one object carries the state of one continuous stream.
 */
#pragma once

#include "AudioEncoder.h"

#include <QByteArray>

// A forward declaration is enough because the class holds just a pointer, which keeps the codec's
// header out of every includer.
struct WebRtcOpusEncInst;

namespace av_media_kit_core_impl {

class AudioEncoderImpl : public av_media_kit::AudioEncoder
{
public:
    static constexpr int OutputBufferSize = 4096;

    AudioEncoderImpl(const av_media_kit::AudioFrameFormat &format, bool isSpeech);
    ~AudioEncoderImpl() override;

    bool isValid() override;
    av_media_kit::AudioPacket encode(const av_media_kit::AudioFrame &frame) override;
    av_media_kit::AudioPacket encodePending() override;
    void setTargetBitrate(int bitsPerSecond) override;
    void setTargetDuration(av_media_kit::AudioPacket::Duration duration) override;
    void setDiscontiniousTransmissionEnabled(bool enabled) override;

    // For diagnostics and tests: an Opus encoder setting (OPUS_GET_*_REQUEST).
    int opusSetting(int request) const;
    quint16 nextSequenceNumber() const { return m_nextSequenceNumber; }
    quint32 nextTimestamp() const { return m_nextTimestamp; }
    int pendingSamplesPerChannel() const;

private:
    av_media_kit::AudioPacket encodeSamples(const char *samples);
    void cleanup();

    av_media_kit::AudioFrameFormat m_format;
    av_media_kit::AudioPacket::Duration m_targetDuration = av_media_kit::AudioPacket::Duration10ms;
    WebRtcOpusEncInst *m_opus = nullptr;
    QByteArray m_pending;
    uint8_t *m_output = nullptr;
    // As a 16-bit unsigned value this wraps from 65535 to 0.
    quint16 m_nextSequenceNumber = 0;
    // Wraps modulo 2^32, so compare timestamps with wrap-around in mind.
    quint32 m_nextTimestamp = 0;
};

} // namespace av_media_kit_core_impl
