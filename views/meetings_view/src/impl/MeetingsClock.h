#pragma once

#include <QDateTime>

namespace meetings_view_impl {

// The wall clock of the schedule: "now" and "today" in local time. Tests replace the
// source (UTC milliseconds since the epoch); null restores the system clock.
class MeetingsClock
{
public:
    using Source = qint64 (*)();

    MeetingsClock() = delete;

    static QDateTime now();
    static QDate today() { return now().date(); }
    static void setSource(Source source);
};

} // namespace meetings_view_impl
