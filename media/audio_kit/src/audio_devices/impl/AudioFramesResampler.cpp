/*
 * Converts PCM audio through libswresample and queues the result in one byte array for the caller
 * to take out. resample() appends converted bytes at the end, nextAudioFrame() and read() take
 * them from m_dataOffset on, and dropHandedOut() reclaims the space. When the converter cannot be
 * set up in the constructor, isValid() stays false and both conversions and hand-outs yield
 * nothing. A volume change drains the converter into the same queue and restarts it with the new
 * gain, so audio already accepted is kept.
 */
#include "audio_devices/impl/AudioFramesResampler.h"

#include "audio_devices/impl/RingBuffer.h"

#include <QDebug>
#include <QVarLengthArray>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <cmath>
#include <cstring>
#include <utility>

using av_media_kit::AudioFrame;
using av_media_kit::AudioFrameFormat;

namespace audio_kit_impl {

namespace {

// Output samples asked for when the converter cannot say how many it will give.
constexpr int FallbackOutputSamples = 512;
// Spare room added whenever the buffer must grow, so that a slightly larger conversion next time
// needs no new allocation.
constexpr qsizetype BufferHeadroomBytes = 512;

AVSampleFormat toAVSampleFormat(AudioFrameFormat::SampleFormat format)
{
    switch (format) {
    case AudioFrameFormat::UInt8:
        return AV_SAMPLE_FMT_U8;
    case AudioFrameFormat::UInt8P:
        return AV_SAMPLE_FMT_U8P;
    case AudioFrameFormat::Int16:
        return AV_SAMPLE_FMT_S16;
    case AudioFrameFormat::Int16P:
        return AV_SAMPLE_FMT_S16P;
    case AudioFrameFormat::Int32:
        return AV_SAMPLE_FMT_S32;
    case AudioFrameFormat::Int32P:
        return AV_SAMPLE_FMT_S32P;
    case AudioFrameFormat::Int64:
        return AV_SAMPLE_FMT_S64;
    case AudioFrameFormat::Int64P:
        return AV_SAMPLE_FMT_S64P;
    case AudioFrameFormat::Float:
        return AV_SAMPLE_FMT_FLT;
    case AudioFrameFormat::FloatP:
        return AV_SAMPLE_FMT_FLTP;
    case AudioFrameFormat::Double:
        return AV_SAMPLE_FMT_DBL;
    case AudioFrameFormat::DoubleP:
        return AV_SAMPLE_FMT_DBLP;
    case AudioFrameFormat::Invalid:
        break;
    }
    return AV_SAMPLE_FMT_NONE;
}

// Truncates when the rate is no multiple of 100: 44100 Hz gives 441 frames, 22050 Hz gives 220. A
// rate below 100 gives 0, which nextAudioFrame() answers with the null frame.
int framesPer10Ms(const AudioFrameFormat &format)
{
    return int(format.m_sampleRate * 0.01);
}

} // namespace

AudioFramesResampler::AudioFramesResampler(const AudioFrameFormat &inputAudioFrameFormat,
                                           const AudioFrameFormat &outputAudioFrameFormat, qreal volume)
    : m_inputAudioFrameFormat(inputAudioFrameFormat)
    , m_outputAudioFrameFormat(outputAudioFrameFormat)
{
    if (!m_inputAudioFrameFormat.isValid() || !m_outputAudioFrameFormat.isValid()) {
        qWarning() << "Audio frame formats are not valid, input: " << m_inputAudioFrameFormat
                   << ", output: " << m_outputAudioFrameFormat;
        return;
    }
    // resample() passes swr_convert a single output pointer, and nextAudioFrame() cuts the queue
    // at byte positions; both need interleaved output. Planar input is fine.
    if (m_outputAudioFrameFormat.isPlanar()) {
        qCritical() << "Conversions to planar formats are not supported";
        return;
    }

    AVChannelLayout inputLayout;
    AVChannelLayout outputLayout;
    av_channel_layout_default(&inputLayout, m_inputAudioFrameFormat.m_channelCount);
    av_channel_layout_default(&outputLayout, m_outputAudioFrameFormat.m_channelCount);
    const int result = swr_alloc_set_opts2(&m_swrContext, &outputLayout,
                                           toAVSampleFormat(m_outputAudioFrameFormat.m_sampleFormat),
                                           m_outputAudioFrameFormat.m_sampleRate, &inputLayout,
                                           toAVSampleFormat(m_inputAudioFrameFormat.m_sampleFormat),
                                           m_inputAudioFrameFormat.m_sampleRate, 0, nullptr);
    // The converter has its own copies of the layouts, so these are released whether or not the
    // call succeeded.
    av_channel_layout_uninit(&inputLayout);
    av_channel_layout_uninit(&outputLayout);
    if (result != 0) {
        qCritical().noquote() << "Failed to call swr_alloc_set_opts2, error: " + QString::number(-result);
        swr_free(&m_swrContext);
        return;
    }

    // Must come before swr_init, which is when the gain options are read. The context is not
    // initialized yet, so setVolume() only stores them and leaves the start to the code below.
    setVolume(volume);

    if (const int initResult = swr_init(m_swrContext); initResult != 0)
        qCritical().noquote() << "Failed to call swr_init, error: " + QString::number(-initResult);
}

AudioFramesResampler::~AudioFramesResampler()
{
    // swr_free accepts a null context, so a constructor that returned early needs no special case
    // here.
    swr_free(&m_swrContext);
}

bool AudioFramesResampler::isValid() const
{
    return m_swrContext && swr_is_initialized(m_swrContext);
}

bool AudioFramesResampler::setVolume(qreal volume)
{
    if (!m_swrContext)
        return false;
    // qFuzzyCompare is unreliable around zero, hence the shift by one on both sides. An unchanged
    // volume returns here and spares the converter a restart.
    if (qFuzzyCompare(1.0 + volume, 1.0 + m_volume))
        return true;
    m_volume = volume > 2.0 ? 2.0 : (volume <= 0.0 ? 0.0 : volume);

    // The options take effect at the next swr_init: keep what the converter holds.
    const bool wasInitialized = swr_is_initialized(m_swrContext);
    if (wasInitialized) {
        // Runs before the new gain is set, so the tail still inside the converter joins the queue
        // at the old volume.
        flush();
        swr_close(m_swrContext);
    }
    if (av_opt_set_double(m_swrContext, "rematrix_volume", m_volume, 0) != 0)
        qWarning() << "Failed to set volume on SwrContext";
    if (av_opt_set_double(m_swrContext, "rematrix_maxval", 1.0, 0) != 0)
        qWarning() << "Failed to setup volume clipping";
    // If the restart fails, isValid() turns false and later conversions are refused.
    if (wasInitialized)
        return swr_init(m_swrContext) == 0;
    return true;
}

// Each pass with a null frame asks the converter for at most FallbackOutputSamples samples of its
// tail, so it repeats until a pass adds no bytes or fails.
void AudioFramesResampler::flush()
{
    for (;;) {
        const qsizetype before = m_data.size();
        if (!resample(AudioFrame(), &m_data) || m_data.size() == before)
            return;
    }
}

bool AudioFramesResampler::resample(const AudioFrame &audioFrame)
{
    // Inside the private overload a null frame means "flush", so one coming from a caller is
    // refused here.
    if (audioFrame.m_isNull) {
        qCritical() << "Failed to resample AudioFrame, AudioFrame is NULL";
        return false;
    }
    if (audioFrame.m_audioFrameFormat != m_inputAudioFrameFormat) {
        qCritical() << "Failed to resample AudioFrame, AudioFrameFormat mismatch: " << m_inputAudioFrameFormat
                    << audioFrame.m_audioFrameFormat;
        return false;
    }
    return resample(audioFrame, &m_data);
}

bool AudioFramesResampler::resample(const AudioFrame &audioFrame, QByteArray *out)
{
    if (!isValid())
        return false;
    // The bytes of the last frame handed out whole are used again once nobody holds it.
    if (out == &m_data && m_data.isEmpty() && !m_handedOut.isNull() && m_handedOut.isDetached()) {
        // Swapping takes over the old allocation, and resize(0) empties it while keeping its
        // capacity. The isDetached() test matters: a frame still sharing these bytes must not see
        // them overwritten.
        m_data.swap(m_handedOut);
        m_data.resize(0);
    }

    const int outputBytesPerFrame = m_outputAudioFrameFormat.bytesPerFrame();
    int inputFrames = 0;
    QVarLengthArray<const uint8_t *, 8> planes;
    int capacity = FallbackOutputSamples;
    if (!audioFrame.m_isNull) {
        const int inputBytesPerFrame = m_inputAudioFrameFormat.bytesPerFrame();
        inputFrames = int(audioFrame.m_data.size() / inputBytesPerFrame);
        const auto *data = reinterpret_cast<const uint8_t *>(audioFrame.m_data.constData());
        if (m_inputAudioFrameFormat.isPlanar()) {
            const int channels = m_inputAudioFrameFormat.m_channelCount;
            // Planes lie one after another in equal parts: 1920 bytes in two channels start at
            // offsets 0 and 960.
            const qsizetype planeBytes = audioFrame.m_data.size() / channels;
            for (int c = 0; c < channels; ++c)
                planes.append(data + c * planeBytes);
        } else {
            planes.append(data);
        }

        if (std::abs(m_volume) <= 1e-12) {
            // Muted: silence of the converted length, without running the converter.
            const qint64 outputFrames =
                qint64(inputFrames) * m_outputAudioFrameFormat.m_sampleRate / m_inputAudioFrameFormat.m_sampleRate;
            // Unsigned 8-bit audio has its midpoint at 0x80, the other formats at zero. The length
            // is computed in 64 bits and rounded down: 480 frames from 48000 to 44100 Hz give 441.
            const char silence = m_outputAudioFrameFormat.m_sampleFormat == AudioFrameFormat::UInt8 ? char(0x80) : 0;
            out->append(QByteArray(outputFrames * outputBytesPerFrame, silence));
            return true;
        }
        // An upper bound that also counts samples buffered inside the converter, so the actual
        // output may be shorter.
        capacity = swr_get_out_samples(m_swrContext, inputFrames);
        if (capacity < 0) {
            qCritical().noquote() << "Failed to call swr_get_out_samples, error: " + QString::number(-capacity);
            return false;
        }
        if (capacity == 0)
            capacity = FallbackOutputSamples;
    }

    // Converted straight behind what `out` holds; it only grows, with some headroom.
    const qsizetype held = out->size();
    const qsizetype neededBytes = held + qsizetype(capacity) * outputBytesPerFrame;
    if (out->capacity() < neededBytes)
        out->reserve(neededBytes + BufferHeadroomBytes);
    // Sized for the largest result first and cut to the real one afterwards. With 1000 bytes held,
    // 4-byte frames and a capacity of 512 this is 3048; if 441 frames come out, it ends at 2764.
    // On failure it returns to 1000, so the queue is unharmed.
    out->resize(neededBytes);
    uint8_t *outputPlanes[1] = {reinterpret_cast<uint8_t *>(out->data() + held)};
    const int converted = swr_convert(m_swrContext, outputPlanes, capacity,
                                      audioFrame.m_isNull ? nullptr : const_cast<const uint8_t **>(planes.data()),
                                      inputFrames);
    if (converted < 0) {
        out->resize(held);
        qCritical().noquote() << "Failed to call swr_convert, error: " + QString::number(-converted);
        return false;
    }
    out->resize(held + qsizetype(converted) * outputBytesPerFrame);
    return true;
}

AudioFrame AudioFramesResampler::nextAudioFrame()
{
    const qsizetype frameBytes = qsizetype(framesPer10Ms(m_outputAudioFrameFormat))
        * m_outputAudioFrameFormat.bytesPerFrame();
    // At 48000 Hz with 4-byte frames a full frame is 480 * 4 = 1920 bytes; anything less stays
    // queued until more audio is converted.
    if (!isValid() || frameBytes <= 0 || nativeAudioPcmBytesAvailable() < frameBytes)
        return AudioFrame();
    // m_handedOut keeps a second reference to the bytes, which lets resample() reuse the
    // allocation once the frame is gone.
    if (m_dataOffset == 0 && m_data.size() == frameBytes) {
        // Exactly one frame: handed out without a copy.
        m_handedOut = std::exchange(m_data, QByteArray());
        return AudioFrame(m_outputAudioFrameFormat, m_handedOut);
    }
    AudioFrame frame(m_outputAudioFrameFormat, m_data.mid(m_dataOffset, frameBytes));
    dropHandedOut(frameBytes);
    return frame;
}

// `bytes` must not exceed what is held. With 5000 bytes queued, dropping 1920 only moves the
// offset, as that is under half; dropping 1920 more reaches 3840, so the remaining 1160 bytes move
// to the front.
void AudioFramesResampler::dropHandedOut(qsizetype bytes)
{
    m_dataOffset += bytes;
    if (m_dataOffset == m_data.size()) {
        m_data.resize(0);
        m_dataOffset = 0;
    } else if (m_dataOffset >= m_data.size() / 2) {
        // Keeps the front from growing: the held rest moves down once it is the smaller part.
        m_data.remove(0, m_dataOffset);
        m_dataOffset = 0;
    }
}

int AudioFramesResampler::read(RingBuffer *ringBuffer, int maxBytes)
{
    if (!isValid() || !ringBuffer)
        return 0;
    const int count = std::min(nativeAudioPcmBytesAvailable(), maxBytes);
    // The ring may accept fewer bytes than offered. Only those written are dropped, so the rest
    // stays queued in order for the next call.
    const int written = ringBuffer->write(m_data.constData() + m_dataOffset, count);
    dropHandedOut(written);
    return written;
}

} // namespace audio_kit_impl
