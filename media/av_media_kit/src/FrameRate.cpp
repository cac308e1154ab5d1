/*
 * Builds frame rates held both as a double and as a fraction, and turns them into frame durations.
 * The factories patch unusable input before calling the constructors, which store what they get.
 */
#include "FrameRate.h"

#include <QtNumeric>

#include <algorithm>
#include <cmath>

namespace av_media_kit {

FrameRate::FrameRate(double framesPerSecond, quint32 numerator, quint32 denominator)
    : m_isNull(false), m_framesPerSecond(framesPerSecond), m_numerator(numerator), m_denominator(denominator)
{
}

// The product is cut, not rounded: 59.9405 is stored as 59940/1000.
FrameRate::FrameRate(double framesPerSecond)
    : m_isNull(false), m_framesPerSecond(framesPerSecond), m_numerator(quint32(std::trunc(framesPerSecond * 1000.0))),
      m_denominator(1000)
{
}

FrameRate FrameRate::createFrom(double framesPerSecond)
{
    // NaN must go first: its comparisons are all false, so std::clamp would pass it through.
    if (std::isnan(framesPerSecond))
        framesPerSecond = 0.001;
    return FrameRate(std::clamp(framesPerSecond, 0.001, 1000.0));
}

FrameRate FrameRate::createFrom(quint32 numerator, quint32 denominator)
{
    // 30000/1001 gives about 29.97; 0/25 gives 0.04, though the stored numerator stays 0.
    const double fps = double(numerator == 0 ? 1 : numerator) / double(denominator == 0 ? 1 : denominator);
    return FrameRate(fps, numerator, denominator);
}

double FrameRate::frameDurationInMillis() const
{
    return 1000.0 / m_framesPerSecond;
}

bool FrameRate::operator==(const FrameRate &other) const
{
    // The fractions must match too: 30/1 and 30000/1000 are unequal, yet neither is less than the
    // other.
    return m_isNull == other.m_isNull && qFuzzyCompare(m_framesPerSecond, other.m_framesPerSecond)
           && m_numerator == other.m_numerator && m_denominator == other.m_denominator;
}

QDebug operator<<(QDebug debug, const FrameRate &frameRate)
{
    QDebugStateSaver saver(debug);
    debug << frameRate.m_framesPerSecond;
    return debug;
}

} // namespace av_media_kit
