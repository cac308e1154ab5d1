/*
 * Reads local time from a replaceable function held in one process-wide atomic pointer.
 */
#include "impl/MeetingsClock.h"

#include <atomic>

namespace meetings_view_impl {

namespace {

std::atomic<MeetingsClock::Source> g_source{nullptr};

} // namespace

QDateTime MeetingsClock::now()
{
    // Loaded once, so the pointer tested is the one called.
    if (const Source source = g_source.load(std::memory_order_relaxed))
        return QDateTime::fromMSecsSinceEpoch(source());
    return QDateTime::currentDateTime();
}

void MeetingsClock::setSource(Source source)
{
    g_source.store(source, std::memory_order_relaxed);
}

} // namespace meetings_view_impl
