/*
 * Keeps a frame rate as a fraction and turns time spans into key-frame distances counted in whole
 * frames.
 */
#include "video_stream_kit/impl/FrameRate.h"

#include <cmath>
#include <limits>

namespace video_stream_kit_impl {

FrameRate::FrameRate(qint32 num, qint32 den)
    : m_isNull(false)
    , m_num(num)
    , m_den(den)
{
    if (num <= 0 || den <= 0) {
        m_num = 1;
        m_den = 1;
    }
}

FrameRate FrameRate::fromDouble(double framesPerSecond)
{
    // 12.5 becomes 12500/1000. NaN, infinities, negatives and rates under 0.001 end as 0, which
    // the constructor turns into 1/1.
    const double scaled = std::floor(framesPerSecond * 1000.0);
    const double bounded = std::isfinite(scaled)
        ? std::clamp(scaled, 0.0, double(std::numeric_limits<qint32>::max()))
        : 0.0;
    return FrameRate(qint32(bounded), 1000);
}

double FrameRate::toDouble() const
{
    if (m_num > 0 && m_den > 0)
        return double(m_num) / double(m_den);
    return 1.0;
}

namespace {

quint32 truncatedDistance(double frames)
{
    // The negated test catches NaN as well as zero and negatives.
    if (!(frames > 0))
        return 0;
    // The highest quint32 is NoKeyFrameDistance, so huge values stop one below it.
    return frames >= double(std::numeric_limits<quint32>::max()) ? std::numeric_limits<quint32>::max() - 1
                                                                   : quint32(frames);
}

} // namespace

quint32 FrameRate::keyFrameDistanceFromSeconds(double seconds) const
{
    return truncatedDistance(seconds * toDouble());
}

quint32 FrameRate::keyFrameDistanceFromMilliseconds(qint64 milliseconds) const
{
    // 2500 ms at 12.5 frames per second is 31.25, so the distance is 31.
    return truncatedDistance(double(milliseconds) * toDouble() / 1000.0);
}

QString FrameRate::toString() const
{
    if (m_isNull)
        return QStringLiteral("FrameRate[Null]");
    return QStringLiteral("FrameRate[m_num=%1, m_den=%2]").arg(m_num).arg(m_den);
}

} // namespace video_stream_kit_impl
