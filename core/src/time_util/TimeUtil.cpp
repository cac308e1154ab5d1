/*
 * Converts between UTC milliseconds, Qt date types and text. Dates and formatted times are built
 * explicitly in UTC, so the machine's zone has no influence on them; only timestamp parsing reads
 * local time, which the build number then converts to UTC. Durations are cut into units by
 * successive remainders.
 */
#include "time_util/TimeUtil.h"

#include <QLocale>
#include <QStringList>
#include <QTimeZone>

#include <array>
#include <utility>

namespace {

constexpr qint64 MillisPerDay = 86400000;
constexpr qint64 MillisPerHour = 3600000;
constexpr qint64 MillisPerMinute = 60000;
constexpr qint64 MillisPerSecond = 1000;

struct DurationParts
{
    qint64 days, hours, minutes, seconds, millis;
};

// 90061001 ms leaves r = 3661001 and r2 = 61001, which gives 1 for each of the five parts. For a
// negative duration the remainders keep the sign, so no part is positive.
DurationParts split(qint64 ms)
{
    const qint64 r = ms % MillisPerDay;
    const qint64 r2 = r % MillisPerHour;
    return {ms / MillisPerDay, r / MillisPerHour, r2 / MillisPerMinute, (r2 % MillisPerMinute) / MillisPerSecond,
            r2 % MillisPerSecond};
}

} // namespace

QDateTime TimeUtil::utcMillisToDateTime(qint64 utcMillis)
{
    return QDateTime::fromMSecsSinceEpoch(utcMillis, QTimeZone::utc());
}

QDate TimeUtil::toDate(qint64 utcMillis)
{
    return utcMillisToDateTime(utcMillis).date();
}

qint64 TimeUtil::toUtcMillis(const QDateTime &dateTime)
{
    return dateTime.toMSecsSinceEpoch();
}

qint64 TimeUtil::toUtcMillis(const QDate &date)
{
    return QDateTime(date, QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch();
}

QString TimeUtil::formatDateTime(qint64 utcMillis, const QString &format)
{
    return QLocale::c().toString(utcMillisToDateTime(utcMillis), format);
}

// A longer number is not cut: 1234 with width 3 stays 1234.
QString TimeUtil::toStringWithLeadingZeros(qint64 value, int width)
{
    QString text = QString::number(value);
    if (text.size() < width)
        text.prepend(QString(width - text.size(), QLatin1Char('0')));
    return text;
}

QString TimeUtil::formatDuration(qint64 durationMillis, const QString &pattern)
{
    const DurationParts p = split(durationMillis);
    const std::array<std::pair<const char *, QString>, 12> tokens = {{
        {"dddd", toStringWithLeadingZeros(p.days, 4)},
        {"ddd", toStringWithLeadingZeros(p.days, 3)},
        {"dd", toStringWithLeadingZeros(p.days, 2)},
        {"d", QString::number(p.days)},
        {"hh", toStringWithLeadingZeros(p.hours, 2)},
        {"h", QString::number(p.hours)},
        {"mm", toStringWithLeadingZeros(p.minutes, 2)},
        {"m", QString::number(p.minutes)},
        {"ss", toStringWithLeadingZeros(p.seconds, 2)},
        {"s", QString::number(p.seconds)},
        {"zzz", toStringWithLeadingZeros(p.millis, 3)},
        {"z", QString::number(p.millis)},
    }};
    QString text = pattern;
    // Longer tokens come first, or "d" would consume each letter of "dd" separately. Plain text in
    // the pattern is not protected: these letters are replaced wherever they stand. For 3661001
    // ms, "hh:mm:ss" gives "01:01:01".
    for (const auto &[token, value] : tokens)
        text.replace(QLatin1String(token), value);
    return text;
}

QString TimeUtil::formatUptime(qint64 durationMillis)
{
    // Magnitude in unsigned arithmetic, so that the lowest qint64 does not overflow.
    const quint64 m = durationMillis < 0 ? 0 - quint64(durationMillis) : quint64(durationMillis);
    const quint64 r = m % MillisPerDay;
    const quint64 r2 = r % MillisPerHour;
    const std::array<std::pair<quint64, const char *>, 5> units = {{
        {m / MillisPerDay, "d:"},
        {r / MillisPerHour, "h:"},
        {r2 / MillisPerMinute, "m:"},
        {(r2 % MillisPerMinute) / MillisPerSecond, "s:"},
        {r2 % MillisPerSecond, "z"},
    }};
    QString text;
    for (const auto &[value, suffix] : units) {
        // Once a unit has been written, the later ones follow even when zero: 3600000 gives
        // "1h:0m:0s:0z". A duration of 0 gives an empty text.
        if (value > 0 || !text.isEmpty())
            text += QString::number(value) + QLatin1String(suffix);
    }
    if (durationMillis < 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

QDateTime TimeUtil::timestampToDateTime(const QString &timestamp)
{
    // Single-digit days may be padded with a second space, which the format below, with single
    // spaces, would not match.
    const QString normalized = timestamp.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char(' '));
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toDateTime(normalized, QStringLiteral("ddd MMM d HH:mm:ss yyyy"));
}

int TimeUtil::timestampToBuildNumber(const QString &timestamp)
{
    const QDateTime dateTime = timestampToDateTime(timestamp);
    if (!dateTime.isValid())
        return 0;
    bool ok = false;
    // Noon UTC on Aug 5, 2025 becomes 25080512. The largest possible value, 99123123, fits an int.
    const int number = dateTime.toUTC().toString(QStringLiteral("yyMMddHH")).toInt(&ok, 10);
    return ok ? number : 0;
}
