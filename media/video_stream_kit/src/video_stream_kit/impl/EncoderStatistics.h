/*
 * Declares the per-encoder statistics, fed by a begin, finish and report call for each encoding
 * round and read through plain getters. There is no locking, so calls must not overlap across
 * threads.
 */
#pragma once

#include "video_stream_kit/EncodedVideoFrame.h"

#include <QElapsedTimer>
#include <QList>

namespace video_stream_kit_impl {

// Moving averages of one encoder's frame size, encode time and frame rate, logged at
// debug level every 100 frames.
class EncoderStatistics
{
public:
    EncoderStatistics();

    void encodeBegin();
    void encodeFinish();
    void onFramesEncoded(const QList<EncodedVideoFrame> &frames);
    void printStats(VideoCodecType codecType) const;
    void resetStats();

    qint64 framesEncoded() const { return m_framesEncoded; }
    qint64 bytesEncoded() const { return m_bytesEncoded; }
    qint64 frameSizeAverage() const { return m_frameSizeAverage; }
    double encodeTimeAverageNs() const { return m_encodeTimeAverageNs; }
    double frameRateAverage() const { return m_frameRateAverage; }

private:
    QElapsedTimer m_clock;
    // Times are nanoseconds on m_clock; the start also serves as the reference for the next
    // round's frame interval.
    qint64 m_encodeStartNs = 0;
    qint64 m_encodeEndNs = 0;
    qint64 m_previousEncodeStartNs = 0;
    qint64 m_framesEncoded = 0;
    qint64 m_bytesEncoded = 0;
    // Bytes per frame over all layers, rounded down at each update.
    qint64 m_frameSizeAverage = 0;
    double m_encodeTimeAverageNs = 0;
    double m_frameRateAverage = 0;
};

} // namespace video_stream_kit_impl
