/*
 * Rates a connection by counting how many steps its latency and jitter reach.
 */
#include "PingScore.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

int PingScore::calculateScore(int value, int step)
{
    // Widened so that 4 * s cannot overflow for a large step.
    const long long v = value;
    const long long s = step;
    if (v < s)
        return 5;
    if (v < 2 * s)
        return 4;
    if (v < 3 * s)
        return 3;
    if (v < 4 * s)
        return 2;
    return 1;
}

int PingScore::connectionQualityScore() const
{
    // Latency 250 scores 3 and jitter 5 scores 5, giving 4; scores of 4 and 5 also give 4.
    return (calculateScore(m_latencyInMillis, 100) + calculateScore(m_jitterInMillis, 10)) / 2;
}

QString PingScore::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append(QStringLiteral("m_latencyInMillis"), QString::number(m_latencyInMillis));
    helper.append(QStringLiteral("m_jitterInMillis"), QString::number(m_jitterInMillis));
    return helper.toString();
}
