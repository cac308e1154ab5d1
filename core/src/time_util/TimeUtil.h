#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Conversions of UTC milliseconds since the epoch (the program's one time value).
class TimeUtil
{
public:
    TimeUtil() = delete;

    static QDateTime utcMillisToDateTime(qint64 utcMillis);
    static QDate toDate(qint64 utcMillis);
    static qint64 toUtcMillis(const QDateTime &dateTime);
    // Midnight UTC of the date.
    static qint64 toUtcMillis(const QDate &date);
    // Qt date-time format, English names, always UTC.
    static QString formatDateTime(qint64 utcMillis, const QString &format);
    static QString toStringWithLeadingZeros(qint64 value, int width);
    // Replaces dddd ddd dd d hh h mm m ss s zzz z in the pattern, in this order.
    static QString formatDuration(qint64 durationMillis, const QString &pattern);
    // "1d:1h:1m:1s:1z", leading zero units left out.
    static QString formatUptime(qint64 durationMillis);
    // "Tue Aug  5 12:00:00 2025" (local time); invalid when it does not match.
    static QDateTime timestampToDateTime(const QString &timestamp);
    // yyMMddHH in UTC as a number; 0 when invalid.
    static int timestampToBuildNumber(const QString &timestamp);
};
