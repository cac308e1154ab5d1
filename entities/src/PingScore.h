#pragma once

#include <QString>

// Latency and jitter of a connection in milliseconds, with a score from 1 (bad) to 5 (good).
class PingScore
{
public:
    PingScore() = default;
    PingScore(qint16 latencyInMillis, qint16 jitterInMillis)
        : m_latencyInMillis(latencyInMillis)
        , m_jitterInMillis(jitterInMillis)
    {
    }

    qint16 latencyInMillis() const { return m_latencyInMillis; }
    qint16 jitterInMillis() const { return m_jitterInMillis; }

    // 5 below one step, 4 below two steps, ... 1 from four steps on.
    static int calculateScore(int value, int step);
    // The latency (step 100) and jitter (step 10) scores averaged, truncating.
    int connectionQualityScore() const;

    friend bool operator==(const PingScore &a, const PingScore &b)
    {
        return a.m_latencyInMillis == b.m_latencyInMillis && a.m_jitterInMillis == b.m_jitterInMillis;
    }
    friend bool operator!=(const PingScore &a, const PingScore &b) { return !(a == b); }

    QString toString() const;

private:
    qint16 m_latencyInMillis = 0;
    qint16 m_jitterInMillis = 0;
};
