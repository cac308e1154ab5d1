#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTime>

// The time slot of a meeting: its start (UTC milliseconds since the epoch) and length.
class DateTimeDuration
{
public:
    DateTimeDuration() = default;
    DateTimeDuration(long long dateTimeUtcMillis, long long durationMillis)
        : m_isNull(false)
        , m_dateTimeUtcMillis(dateTimeUtcMillis)
        , m_durationMillis(durationMillis)
    {
    }

    bool isNull() const { return m_isNull; }
    long long dateTimeUtcMillis() const { return m_dateTimeUtcMillis; }
    long long durationMillis() const { return m_durationMillis; }

    // The start in local time.
    QDateTime dateTime() const;
    // The time of day the duration lies after midnight; invalid outside [0, 24 h).
    QTime duration() const;

    friend bool operator==(const DateTimeDuration &a, const DateTimeDuration &b)
    {
        return a.m_isNull == b.m_isNull && a.m_dateTimeUtcMillis == b.m_dateTimeUtcMillis
            && a.m_durationMillis == b.m_durationMillis;
    }
    friend bool operator!=(const DateTimeDuration &a, const DateTimeDuration &b) { return !(a == b); }

    // 16 bytes: start and duration, signed 64-bit little-endian; empty for a null value.
    QByteArray toByteArray() const;
    static DateTimeDuration fromByteArray(const QByteArray &serializedForm);

    // "Mar 05, 2025 02:30 PM, 01:30" in the C locale, the start in local time.
    QString toFormattedString() const;
    QString toDebugString() const;

private:
    bool m_isNull = true;
    long long m_dateTimeUtcMillis = 0;
    long long m_durationMillis = 0;
};
