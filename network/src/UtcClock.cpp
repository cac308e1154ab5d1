/*
 * Returns the time from a replaceable function held in one atomic pointer.
 */
#include "UtcClock.h"

#include <QDateTime>

#include <atomic>

namespace {

std::atomic<UtcClock::Source> g_source{nullptr};

} // namespace

qint64 UtcClock::nowInMillis()
{
    // Loaded once, so a concurrent reset to null cannot fall between the test and the call.
    if (const Source source = g_source.load())
        return source();
    return QDateTime::currentMSecsSinceEpoch();
}

void UtcClock::setSource(Source source)
{
    g_source.store(source);
}
