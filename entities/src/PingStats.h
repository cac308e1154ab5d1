#pragma once

#include "PingScore.h"

#include <QList>
#include <QString>

// The latest round-trip times of one connection, oldest first; appending keeps 64.
class PingStats
{
public:
    static constexpr qsizetype MaxRoundTripTimeCount = 64;

    PingStats() = default;
    explicit PingStats(const QList<qint16> &roundTripTimesInMillis) : m_roundTripTimesInMillis(roundTripTimesInMillis) {}

    void appendRoundTripTimeInMillis(qint16 roundTripTimeInMillis);
    void clear() { m_roundTripTimesInMillis.clear(); }

    // The mean round-trip time, truncated.
    qint16 latencyInMillis() const;
    // The mean absolute difference of neighbouring round-trip times, truncated.
    qint16 jitterInMillis() const;
    PingScore pingScore() const { return PingScore(latencyInMillis(), jitterInMillis()); }

    // The last count entries in their order.
    QList<qint16> tail(qint64 count) const;
    const QList<qint16> &roundTripTimesInMillis() const { return m_roundTripTimesInMillis; }

    QString toString() const;

private:
    QList<qint16> m_roundTripTimesInMillis;
};
