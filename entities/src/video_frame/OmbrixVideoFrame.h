/*
 * Carries one encoded packet together with what is needed to place it in a stream. A frame is null
 * until built by the full constructor, which stores its arguments unchecked; there are no setters,
 * so later changes replace the whole frame. Timestamps are counts of the time base and mean
 * nothing without it.
 */
#pragma once

#include "video_frame/VideoCodingFormat.h"

#include <QByteArray>
#include <QSize>
#include <QString>

// One encoded video packet with its timing. The time base is a fraction: the numerator
// in the width, the denominator in the height.
class OmbrixVideoFrame
{
public:
    OmbrixVideoFrame() = default;
    OmbrixVideoFrame(VideoCodingFormat videoCodingFormat, const QByteArray &encodedData, int streamIndex,
                     bool isKeyFrame, long long duration, long long presentationTimestamp,
                     long long decompressionTimestamp, const QSize &timestampsTimeBase,
                     const QByteArray &auxiliaryData)
        : m_isNull(false)
        , m_videoCodingFormat(videoCodingFormat)
        , m_encodedData(encodedData)
        , m_streamIndex(streamIndex)
        , m_isKeyFrame(isKeyFrame)
        , m_duration(duration)
        , m_presentationTimestamp(presentationTimestamp)
        , m_decompressionTimestamp(decompressionTimestamp)
        , m_timestampsTimeBase(timestampsTimeBase)
        , m_auxiliaryData(auxiliaryData)
    {
    }

    bool isNull() const { return m_isNull; }
    VideoCodingFormat videoCodingFormat() const { return m_videoCodingFormat; }
    const QByteArray &encodedData() const { return m_encodedData; }
    int streamIndex() const { return m_streamIndex; }
    bool isKeyFrame() const { return m_isKeyFrame; }
    long long duration() const { return m_duration; }
    long long presentationTimestamp() const { return m_presentationTimestamp; }
    // Kept apart from the presentation timestamp because codecs that reorder frames decode them in
    // another order than they show them.
    long long decompressionTimestamp() const { return m_decompressionTimestamp; }
    // Multiply a timestamp by width / height: with 1 and 1000, a timestamp of 2500 gives 2500 * 1
    // / 1000 = 2.5 seconds.
    const QSize &timestampsTimeBase() const { return m_timestampsTimeBase; }
    const QByteArray &auxiliaryData() const { return m_auxiliaryData; }

    QString toString() const;

private:
    bool m_isNull = true;
    VideoCodingFormat m_videoCodingFormat = VideoCodingFormat::Undefined;
    QByteArray m_encodedData;
    int m_streamIndex = -1;
    bool m_isKeyFrame = false;
    long long m_duration = 0;
    long long m_presentationTimestamp = -1;
    long long m_decompressionTimestamp = -1;
    // A default QSize is -1 by -1, which as a fraction would come out as 1, so test isNull()
    // before calculating with it.
    QSize m_timestampsTimeBase;
    QByteArray m_auxiliaryData;
};
