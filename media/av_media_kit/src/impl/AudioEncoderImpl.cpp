/*
 * Cuts Int16 audio into packets of m_targetDuration samples per channel and encodes each with
 * WebRTC's Opus wrapper. encode() collects samples in m_pending and returns at most one packet per
 * call; further complete packets are fetched with encodePending(). Both end in encodeSamples(),
 * which maintains the sequence number and the timestamp. A failed creation, checked setup step or
 * encoding leaves isValid() false, and from then on both calls return an empty packet.
 */
#include "impl/AudioEncoderImpl.h"

#include "impl/WebRtcOpus.h"

#include <QDebug>
#include <QRandomGenerator>

namespace av_media_kit {

AudioEncoder *AudioEncoder::createImpl(const AudioFrameFormat &format, bool isSpeech)
{
    // encodeSamples() reads the bytes as int16_t, so no other sample format can be accepted.
    if (format.m_sampleFormat != AudioFrameFormat::Int16)
        return nullptr;
    return new av_media_kit_core_impl::AudioEncoderImpl(format, isSpeech);
}

} // namespace av_media_kit

namespace av_media_kit_core_impl {

using av_media_kit::AudioFrame;
using av_media_kit::AudioPacket;

namespace {
constexpr int32_t kOpusFullBand = 1105;
}

AudioEncoderImpl::AudioEncoderImpl(const av_media_kit::AudioFrameFormat &format, bool isSpeech) : m_format(format)
{
    // Both counters start at random values, as is usual for RTP streams. They are unsigned and
    // wrap around, so 65535 is followed by 0 in the sequence number.
    m_nextSequenceNumber = quint16(QRandomGenerator::global()->bounded(65535));
    m_nextTimestamp = quint32(QRandomGenerator::global()->bounded(quint64(4294967295u)));
    // Application 0 tunes Opus for speech and 1 for general audio. A negative channel count is
    // raised to 0, since the cast to size_t would make it huge.
    const int16_t created = WebRtcOpus_EncoderCreate(&m_opus, size_t(qMax(0, format.m_channelCount)),
                                                     isSpeech ? 0 : 1, format.m_sampleRate);
    if (created != 0) {
        qCritical().noquote() << "Failed to call WebRtcOpus_EncoderCreate(), error: " + QString::number(created);
        m_opus = nullptr;
        return;
    }
    // At 48000 Hz this asks for 48000 bit/s for speech and 72000 bit/s for other audio.
    setTargetBitrate(isSpeech ? format.m_sampleRate : int(format.m_sampleRate * 1.5));
    const auto check = [this](int16_t result, const char *message) {
        if (result == 0)
            return true;
        qCritical().noquote() << QString::fromLatin1(message) + QString::number(result);
        cleanup();
        return false;
    };
    // Forward error correction adds redundancy according to the expected loss, so a loss rate of
    // 12 or 5 percent is set along with it. The chain stops at the first failure, because check()
    // has freed the encoder by then.
    if (!check(WebRtcOpus_SetMaxPlaybackRate(m_opus, format.m_sampleRate),
               "Failed to call WebRtcOpus_SetMaxPlaybackRate(48000), error: ")
        || !check(WebRtcOpus_SetPacketLossRate(m_opus, isSpeech ? 12 : 5),
                  "Failed to call WebRtcOpus_SetPacketLossRate(20), error: ")
        || !check(WebRtcOpus_SetComplexity(m_opus, 10), "Failed to call WebRtcOpus_SetComplexity(10), error: ")
        || !check(WebRtcOpus_EnableFec(m_opus), "Failed to call WebRtcOpus_EnableFec(), error: "))
        return;
    setDiscontiniousTransmissionEnabled(false);
    if (!check(WebRtcOpus_DisableCbr(m_opus), "Failed to call WebRtcOpus_DisableCbr(), error: "))
        return;
    WebRtcOpus_SetBandwidth(m_opus, kOpusFullBand);
    WebRtcOpus_SetForceChannels(m_opus, size_t(format.m_channelCount));
    // Allocated last, so a non-null buffer also tells isValid() that the checked setup steps
    // succeeded.
    m_output = new uint8_t[OutputBufferSize];
}

AudioEncoderImpl::~AudioEncoderImpl()
{
    cleanup();
}

bool AudioEncoderImpl::isValid()
{
    return m_opus && m_output;
}

void AudioEncoderImpl::cleanup()
{
    m_pending.clear();
    // Both pointers are reset after being freed, so the destructor can run this again after a
    // failure.
    delete[] m_output;
    m_output = nullptr;
    if (m_opus) {
        if (WebRtcOpus_EncoderFree(m_opus) != 0)
            qCritical() << "Failed to call WebRtcOpus_EncoderFree()";
        m_opus = nullptr;
    }
}

int AudioEncoderImpl::pendingSamplesPerChannel() const
{
    const int bytesPerFrame = m_format.bytesPerFrame();
    return bytesPerFrame > 0 ? int(m_pending.size() / bytesPerFrame) : 0;
}

AudioPacket AudioEncoderImpl::encode(const AudioFrame &frame)
{
    if (!isValid())
        return AudioPacket();
    if (frame.m_isNull) {
        qWarning() << "Failed to encode empty AudioFrame";
        return AudioPacket();
    }
    if (frame.m_audioFrameFormat != m_format) {
        QString text;
        QDebug(&text) << frame.m_audioFrameFormat;
        qWarning().noquote()
            << "Failed to encode AudioFrame, audio frame formats are incompatible, audio frame format: " + text;
        return AudioPacket();
    }
    // For 960 samples per channel of Int16 stereo, at 4 bytes for both channels together, a packet
    // takes 3840 bytes.
    const qsizetype packetBytes = qsizetype(m_targetDuration) * m_format.bytesPerFrame();
    // A frame of exactly one packet is encoded in place, but only when nothing is
    // pending, so that samples never overtake older ones.
    if (m_pending.isEmpty() && frame.m_data.size() == packetBytes)
        return encodeSamples(frame.m_data.constData());
    m_pending.append(frame.m_data);
    return encodePending();
}

AudioPacket AudioEncoderImpl::encodePending()
{
    if (!isValid())
        return AudioPacket();
    const qsizetype packetBytes = qsizetype(m_targetDuration) * m_format.bytesPerFrame();
    if (packetBytes <= 0 || m_pending.size() < packetBytes)
        return AudioPacket();
    // The samples are copied out first, because removing them from m_pending moves the bytes
    // behind them.
    const QByteArray samples = m_pending.left(packetBytes);
    m_pending.remove(0, packetBytes);
    return encodeSamples(samples.constData());
}

AudioPacket AudioEncoderImpl::encodeSamples(const char *samples)
{
    // The length is given in samples per channel, not in bytes.
    const int size = WebRtcOpus_Encode(m_opus, reinterpret_cast<const int16_t *>(samples), size_t(m_targetDuration),
                                       OutputBufferSize, m_output);
    if (size < 0) {
        qCritical().noquote() << "Failure in call WebRtcOpus_Encode(), error: " + QString::number(size);
        // An encoding error is final: the encoder is freed and the pending samples are dropped.
        cleanup();
        return AudioPacket();
    }
    const quint32 timestamp = m_nextTimestamp;
    // Advances even when the packet is suppressed below, so silence appears as a gap in time. From
    // timestamp 1000 with 960 samples, the packet after a suppressed one carries 1960, while the
    // sequence number does not skip and no loss is implied.
    m_nextTimestamp += quint32(m_targetDuration);
    // During discontinuous transmission, an output of at most 2 bytes holds no audio worth
    // sending.
    if (WebRtcOpus_GetInDtx(m_opus) == 1 && size <= 2)
        return AudioPacket();
    const AudioPacket packet(m_format, m_targetDuration, m_nextSequenceNumber, timestamp,
                             QByteArray(reinterpret_cast<const char *>(m_output), size));
    ++m_nextSequenceNumber;
    return packet;
}

// A failure is only logged and leaves the encoder in use, unlike the setup steps that go through
// check().
void AudioEncoderImpl::setTargetBitrate(int bitsPerSecond)
{
    const int16_t result = WebRtcOpus_SetBitRate(m_opus, bitsPerSecond);
    if (result != 0)
        qWarning().noquote() << "Failed to call WebRtcOpus_SetBitRate, error: " + QString::number(result);
}

void AudioEncoderImpl::setTargetDuration(AudioPacket::Duration duration)
{
    if (duration == m_targetDuration)
        return;
    if (duration < m_targetDuration) {
        // Samples waiting for the longer packet are dropped, and the timestamp moves past them to
        // keep later audio in its place: with 700 pending, it grows by 700. A longer duration
        // keeps them, and they wait for more samples.
        m_nextTimestamp += quint32(pendingSamplesPerChannel());
        m_pending.clear();
    }
    m_targetDuration = duration;
}

void AudioEncoderImpl::setDiscontiniousTransmissionEnabled(bool enabled)
{
    const int16_t result = enabled ? WebRtcOpus_EnableDtx(m_opus) : WebRtcOpus_DisableDtx(m_opus);
    if (result != 0)
        qWarning().noquote() << (enabled ? "Failed to call WebRtcOpus_EnableDtx(), error: "
                                         : "Failed to call WebRtcOpus_DisableDtx(), error: ")
                                    + QString::number(result);
}

int AudioEncoderImpl::opusSetting(int request) const
{
    return WebRtcOpus_GetSetting(m_opus, request);
}

} // namespace av_media_kit_core_impl
