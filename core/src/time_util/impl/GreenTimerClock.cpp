/*
 * Reads steady_clock, or the installed replacement, in milliseconds. The source pointer belongs to
 * this namespace's class alone: replacing it leaves the global GreenTimerClock unchanged, and the
 * reverse holds too.
 */
#include "time_util/impl/GreenTimerClock.h"

#include <atomic>
#include <chrono>

namespace green_timer_impl {

namespace {

std::atomic<GreenTimerClock::Source> g_source{nullptr};

} // namespace

qint64 GreenTimerClock::nowInMillis()
{
    if (const Source source = g_source.load(std::memory_order_relaxed))
        return source();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void GreenTimerClock::setSource(Source source)
{
    g_source.store(source, std::memory_order_relaxed);
}

bool GreenTimerClock::isReplaced()
{
    return g_source.load(std::memory_order_relaxed) != nullptr;
}

} // namespace green_timer_impl
