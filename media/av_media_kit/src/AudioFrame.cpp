/*
 * Measures how loud a block of samples is, for level displays. volume() finds the largest sample
 * with the reader for its format, relates it to that format's full scale and bends the ratio onto
 * a logarithmic curve from 0 to 1. The result is cached in the frame.
 */
#include "AudioFrame.h"

#include <cmath>
#include <cstring>

namespace av_media_kit {

namespace {

template <typename T>
double peakOf(const char *data, qint64 count)
{
    double peak = 0.0;
    for (qint64 i = 0; i < count; ++i) {
        T sample;
        // Copied out because the bytes need not be aligned for T.
        std::memcpy(&sample, data + i * qint64(sizeof(T)), sizeof(T));
        peak = std::max(peak, double(sample));
    }
    return peak;
}

// Planar and interleaved formats share a reader: the peak does not depend on which channel a
// sample belongs to.
double peakSample(AudioFrameFormat::SampleFormat format, const char *data, qint64 count)
{
    switch (format) {
    case AudioFrameFormat::UInt8:
    case AudioFrameFormat::UInt8P:
        return peakOf<quint8>(data, count);
    case AudioFrameFormat::Int16:
    case AudioFrameFormat::Int16P:
        return peakOf<qint16>(data, count);
    case AudioFrameFormat::Int32:
    case AudioFrameFormat::Int32P:
        return peakOf<qint32>(data, count);
    case AudioFrameFormat::Int64:
    case AudioFrameFormat::Int64P:
        return peakOf<qint64>(data, count);
    case AudioFrameFormat::Float:
    case AudioFrameFormat::FloatP:
        return peakOf<float>(data, count);
    case AudioFrameFormat::Double:
    case AudioFrameFormat::DoubleP:
        return peakOf<double>(data, count);
    case AudioFrameFormat::Invalid:
        break;
    }
    return 0.0;
}

} // namespace

AudioFrame::AudioFrame(const AudioFrameFormat &audioFrameFormat, const QByteArray &data)
    : m_isNull(false), m_audioFrameFormat(audioFrameFormat), m_data(data)
{
}

double AudioFrame::volume() const
{
    if (m_isNull)
        return 0.0;
    // Infinity stands for "not computed yet". The cache does not notice later changes to the
    // public m_data or format, so these have to be final before the first call.
    if (m_volume != std::numeric_limits<double>::infinity())
        return m_volume;
    const AudioFrameFormat::SampleFormat format = m_audioFrameFormat.m_sampleFormat;
    const int bytesPerSample = AudioFrameFormat::bytesPerSample(format);
    // Invalid has no sample size; leaving here avoids both divisions by zero below.
    if (bytesPerSample == 0)
        return 0.0;
    // Bytes of an incomplete last sample are ignored.
    const qint64 n = m_data.size() / bytesPerSample;
    if (n < 1) {
        m_volume = 0.0;
        return m_volume;
    }
    const double r = peakSample(format, m_data.constData(), n) / AudioFrameFormat::fullScale(format);
    double v = 0.1;
    // Floating-point samples may exceed full scale; they are held at the top of the curve.
    if (r > 1.0)
        v = 10.0;
    else if (r > 0.0)
        v = 0.1 + 9.9 * r;
    // Maps 0.1..10 to 0..1. An Int16 peak of 16384 gives r = 0.5, v = 5.05, log10 = 0.70 and a
    // level of 0.85; silence gives v = 0.1 and exactly 0.
    m_volume = (std::log10(v) + 1.0) / 2.0;
    return m_volume;
}

} // namespace av_media_kit
