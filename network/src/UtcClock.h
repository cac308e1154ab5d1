#pragma once

#include <QtGlobal>

// Wall-clock milliseconds since the epoch (UTC) for ping round trips and request
// waiting times. Tests replace the source; null restores the system clock.
class UtcClock
{
public:
    using Source = qint64 (*)();

    UtcClock() = delete;

    static qint64 nowInMillis();
    static void setSource(Source source);
};
