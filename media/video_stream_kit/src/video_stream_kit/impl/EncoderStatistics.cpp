/*
 * Keeps running averages of an encoder's output and timing. Each round must call encodeBegin,
 * encodeFinish and then onFramesEncoded, which takes the duration from the two stored times and
 * the frame rate from the gap between successive starts. The averages weigh a new sample at 1% and
 * use 0 to mean that there is no sample yet.
 */
#include "video_stream_kit/impl/EncoderStatistics.h"

#include <QDebug>

#include <cmath>

namespace video_stream_kit_impl {

EncoderStatistics::EncoderStatistics()
{
    // The clock starts once and resetStats leaves it running, so stored times are always relative
    // to this moment.
    m_clock.start();
    resetStats();
}

void EncoderStatistics::encodeBegin()
{
    m_encodeStartNs = m_clock.nsecsElapsed();
}

void EncoderStatistics::encodeFinish()
{
    m_encodeEndNs = m_clock.nsecsElapsed();
}

void EncoderStatistics::onFramesEncoded(const QList<EncodedVideoFrame> &frames)
{
    const double duration = double(m_encodeEndNs - m_encodeStartNs);
    // The first round only seeds the encode time; a rate needs two starts.
    if (m_encodeTimeAverageNs != 0) {
        m_encodeTimeAverageNs = 0.01 * duration + 0.99 * m_encodeTimeAverageNs;
        const qint64 interval = m_encodeStartNs - m_previousEncodeStartNs;
        // Two calls in one clock tick give no rate sample.
        if (interval > 0)
            m_frameRateAverage = 1e7 / double(interval) + 0.99 * m_frameRateAverage;
    } else {
        m_encodeTimeAverageNs = duration;
    }
    m_previousEncodeStartNs = m_encodeStartNs;

    for (const EncodedVideoFrame &frame : frames) {
        qint64 size = 0;
        for (const EncodedVideoFrameSVCLayer &layer : frame.layers)
            size += layer.data.size();
        m_bytesEncoded += size;
        // An average of 1000 bytes and a new frame of 2000 give 1010.
        m_frameSizeAverage = m_frameSizeAverage != 0
            ? qint64(std::floor(0.01 * double(size) + 0.99 * double(m_frameSizeAverage)))
            : size;
        ++m_framesEncoded;
        if (m_framesEncoded % 100 == 0)
            printStats(frame.codecType);
    }
}

void EncoderStatistics::printStats(VideoCodecType codecType) const
{
    // Bytes times 8 over 1024 is a division by 128: 5000 bytes at 25.6 fps print as 1000.
    const QString text = QString::asprintf(
        "%s encoder statistics (last 100 frames): {\n    FPS EMA: %.1f\n    Bytes encoded: %lld\n"
        "    Packet size EMA: %lld\n    Encode time EMA, ms: %.3f\n    Bitrate EMA (kbit/s): %d\n}",
        qPrintable(codecType.toString()), m_frameRateAverage, static_cast<long long>(m_bytesEncoded),
        static_cast<long long>(m_frameSizeAverage), m_encodeTimeAverageNs * 1e-6,
        int(std::floor(double(m_frameSizeAverage) * m_frameRateAverage / 128.0)));
    qDebug().noquote() << text;
}

void EncoderStatistics::resetStats()
{
    m_encodeStartNs = 0;
    m_encodeEndNs = 0;
    m_previousEncodeStartNs = 0;
    m_framesEncoded = 0;
    m_bytesEncoded = 0;
    m_frameSizeAverage = 0;
    m_encodeTimeAverageNs = 0;
    m_frameRateAverage = 0;
}

} // namespace video_stream_kit_impl
