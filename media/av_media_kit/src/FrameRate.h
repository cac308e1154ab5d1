#pragma once

#include <QDebug>
#include <QMetaType>

namespace av_media_kit {

// Frames per second, with the rational form it was made from.
class FrameRate
{
public:
    FrameRate() = default;
    FrameRate(double framesPerSecond, quint32 numerator, quint32 denominator);
    // Numerator fps x 1000 (truncated), denominator 1000.
    explicit FrameRate(double framesPerSecond);

    // Clamped to [0.001, 1000]; NaN gives 0.001.
    static FrameRate createFrom(double framesPerSecond);
    // A zero numerator or denominator counts as 1 in the rate but is stored as given.
    static FrameRate createFrom(quint32 numerator, quint32 denominator);

    double frameDurationInMillis() const;

    bool operator==(const FrameRate &other) const;
    bool operator!=(const FrameRate &other) const { return !(*this == other); }
    // Compare frames per second only.
    bool operator<(const FrameRate &other) const { return m_framesPerSecond < other.m_framesPerSecond; }
    bool operator>(const FrameRate &other) const { return m_framesPerSecond > other.m_framesPerSecond; }

    bool m_isNull = true;
    double m_framesPerSecond = 0.001;
    quint32 m_numerator = 1;
    quint32 m_denominator = 1000;
};

QDebug operator<<(QDebug debug, const FrameRate &frameRate);

} // namespace av_media_kit

Q_DECLARE_METATYPE(av_media_kit::FrameRate)
