#pragma once

#include <QString>

namespace video_stream_kit_impl {

// Frames per second as num / den; the codec configuration's own rate type.
class FrameRate
{
public:
    FrameRate() = default;
    // A num or den of 0 or less makes the rate 1/1.
    FrameRate(qint32 num, qint32 den);

    static FrameRate fromDouble(double framesPerSecond);

    bool isNull() const { return m_isNull; }
    // num / den when both are positive, else 1.
    double toDouble() const;
    quint32 keyFrameDistanceFromSeconds(double seconds) const;
    quint32 keyFrameDistanceFromMilliseconds(qint64 milliseconds) const;
    QString toString() const;

    friend bool operator==(const FrameRate &a, const FrameRate &b)
    {
        return a.m_isNull == b.m_isNull && a.m_num == b.m_num && a.m_den == b.m_den;
    }
    friend bool operator!=(const FrameRate &a, const FrameRate &b) { return !(a == b); }

    bool m_isNull = true;
    qint32 m_num = 0;
    qint32 m_den = 0;
};

} // namespace video_stream_kit_impl
