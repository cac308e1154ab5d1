/*
 * Builds, copies and measures raw audio held in an AVFrame. The create() functions turn bad input
 * away with null before anything is allocated; the constructor then has makeAudioData() describe
 * the sound in the frame's fields and make buffers to match. The overload that takes byte arrays
 * copies their samples into the new frame, while clone() wraps a new reference to the existing
 * one. The getters read the AVFrame itself, so no second record of the format is kept.
 */
#include "media_frame/AudioFrame.h"

#include "impl/MediaFramePrivate.h"
#include "impl/utils/Utils.h"

#include <QDebug>

#include <cstring>

extern "C" {
#include <libavutil/frame.h>
}

namespace media_recorder {

using av_media_kit::AudioFrameFormat;
using media_recorder_impl::MediaFramePrivate;
using media_recorder_impl::Utils;

namespace {

AVFrame *makeAudioData(const AudioFrameFormat &format, int samples)
{
    AVFrame *frame = MediaFramePrivate::create();
    frame->nb_samples = samples;
    frame->format = Utils::toAvSampleFormat(format.m_sampleFormat);
    frame->sample_rate = format.m_sampleRate;
    av_channel_layout_default(&frame->ch_layout, format.m_channelCount);
    frame->time_base = AVRational{1, format.m_sampleRate};
    frame->pkt_duration = samples;
    try {
        // The sample count, format and channel layout must be set by now, because the buffer sizes
        // follow from them.
        MediaFramePrivate::createBuffers(frame);
    } catch (...) {
        // No MediaFrame owns the frame yet, so no destructor would release it when the exception
        // leaves.
        MediaFramePrivate::free(&frame);
        throw;
    }
    return frame;
}

} // namespace

AudioFrame::AudioFrame(const AudioFrameFormat &format, int samplesCountPerChannel)
    : MediaFrame(makeAudioData(format, samplesCountPerChannel))
{
}

AudioFrame::AudioFrame(AVFrame *data) : MediaFrame(data) {}

AudioFrame *AudioFrame::create(const AudioFrameFormat &format, int samplesCountPerChannel)
{
    if (!format.isValid()) {
        qCritical() << "Invalid audio frame format: " << format;
        return nullptr;
    }
    if (samplesCountPerChannel <= 0) {
        qCritical() << "Invalid samples count: " << samplesCountPerChannel;
        return nullptr;
    }
    // Only bad arguments give null; an exception from making the buffers passes through to the
    // caller.
    return new AudioFrame(format, samplesCountPerChannel);
}

AudioFrame *AudioFrame::create(const AudioFrameFormat &format, const QList<QByteArray> &planes)
{
    if (!format.isValid()) {
        qCritical() << "Invalid audio frame format: " << format;
        return nullptr;
    }
    if (planes.isEmpty()) {
        qCritical() << "Invalid (empty) audio data";
        return nullptr;
    }
    const bool planar = format.isPlanar();
    const qsizetype neededPlanes = planar ? format.m_channelCount : 1;
    if (planes.size() != neededPlanes) {
        qCritical() << "Planes count mismatch, need: " << neededPlanes << ", got: " << planes.size();
        return nullptr;
    }
    const qsizetype size = planes.first().size();
    // Bytes that one sample step takes in one array: a planar array holds a single channel, a
    // packed one interleaves all channels.
    const int unit = planar ? format.bytesPerSample() : format.bytesPerFrame();
    if (size < unit) {
        qCritical() << "Invalid bytes per plane";
        return nullptr;
    }
    for (const QByteArray &plane : planes) {
        if (plane.size() != size) {
            qCritical() << "Bytes per plane mismatch, need: " << size << ", got: " << plane.size();
            return nullptr;
        }
    }
    // Rounds down to whole samples: 10 bytes at 4 bytes per unit give 2 samples, so 8 bytes are
    // copied. The cap keeps the count within the int the frame stores.
    const int samples = static_cast<int>(qMin<qsizetype>(size / unit, INT_MAX));
    auto *frame = new AudioFrame(format, samples);
    // extended_data reaches every channel's plane, while AVFrame's data array stops at 8 pointers.
    for (int i = 0; i < planes.size(); ++i)
        std::memcpy(frame->m_data->extended_data[i], planes.at(i).constData(), size_t(samples) * size_t(unit));
    return frame;
}

MediaFrame *AudioFrame::clone() const
{
    return new AudioFrame(MediaFramePrivate::ref(m_data));
}

AudioFrameFormat AudioFrame::audioFrameFormat() const
{
    return AudioFrameFormat(Utils::createFrom(m_data->format), m_data->sample_rate, m_data->ch_layout.nb_channels);
}

int AudioFrame::samplesCountPerChannel() const
{
    return m_data->nb_samples;
}

qint64 AudioFrame::durationInMicroseconds() const
{
    if (m_data->sample_rate == 0)
        return 0;
    // Widened first, since a 32-bit product would overflow above 2147 samples. 1024 samples at
    // 48000 Hz give 21333, the fraction being cut off. The stored presentation duration plays no
    // part.
    return qint64(m_data->nb_samples) * 1000000 / m_data->sample_rate;
}

} // namespace media_recorder
