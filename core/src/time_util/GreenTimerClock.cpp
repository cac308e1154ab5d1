/*
 * Supplies milliseconds from steady_clock unless a replacement source is installed, in which case
 * each reading comes from that function. The source is one process-wide pointer, atomic because
 * timers of several threads read it.
 */
#include "time_util/GreenTimerClock.h"

#include "time_util/impl/GreenTimerContext.h"

#include <QTimer>

#include <atomic>
#include <chrono>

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

QTimer *GreenTimerClock::masterTimerForCurrentThread()
{
    // The context makes its master timer as its own child, which is how it is found here.
    return green_timer_impl::GreenTimerContext::instanceForCurrentThread()->findChild<QTimer *>();
}

bool GreenTimerClock::isReplaced()
{
    return g_source.load(std::memory_order_relaxed) != nullptr;
}
