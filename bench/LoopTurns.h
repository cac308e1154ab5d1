#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

namespace bench {

// The turns of the thread's event loop from its creation until stop(), whichever loop runs
// them (nested waits included): a zero-interval timer fires once per turn, and the time
// between two firings is the turn's length. A turn longer than FrameMillis is a frame the
// interface misses.
class LoopTurns
{
public:
    static constexpr qint64 FrameMillis = 16;

    LoopTurns()
    {
        m_clock.start();
        m_lastTurn = m_clock.nsecsElapsed();
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            const qint64 gap = now - m_lastTurn;
            m_lastTurn = now;
            m_longestNanos = std::max(m_longestNanos, gap);
            if (gap > FrameMillis * 1000000)
                ++m_framesMissed;
        });
        m_timer.start();
    }

    // Ends the count where the work ends.
    void stop()
    {
        m_timer.stop();
        m_elapsedMillis = m_clock.elapsed();
    }

    qint64 longestNanos() const { return m_longestNanos; }
    int framesMissed() const { return m_framesMissed; }
    qint64 elapsedMillis() const { return m_timer.isActive() ? m_clock.elapsed() : m_elapsedMillis; }

private:
    QElapsedTimer m_clock;
    QTimer m_timer;
    qint64 m_lastTurn = 0;
    qint64 m_longestNanos = 0;
    int m_framesMissed = 0;
    qint64 m_elapsedMillis = 0;
};

// Runs the event loop until the condition holds (looked at every 20 ms) or the time is up.
inline bool runLoopUntil(const std::function<bool()> &isDone, qint64 timeoutMs)
{
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    bool done = false;
    QTimer check;
    check.setInterval(20);
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (isDone()) {
            done = true;
            loop.quit();
        } else if (clock.elapsed() > timeoutMs) {
            loop.quit();
        }
    });
    check.start();
    loop.exec();
    return done;
}

// The machine's own noise in the same run: the longest turn of the same loop left idle for
// as long as the work took.
inline qint64 idleLongestTurnNanos(qint64 durationMs)
{
    LoopTurns idle;
    runLoopUntil([] { return false; }, durationMs);
    idle.stop();
    return idle.longestNanos();
}

// The work's longest turn against the idle loop's, over every iteration reported.
class LoopTurnReport
{
public:
    void add(const LoopTurns &work, qint64 idleLongestNanos)
    {
        m_longestNanos = std::max(m_longestNanos, work.longestNanos());
        m_framesMissed += work.framesMissed();
        m_idleLongestNanos = std::max(m_idleLongestNanos, idleLongestNanos);
    }

    void report(benchmark::State &state) const
    {
        state.counters["longest_turn_ms"] = double(m_longestNanos) / 1e6;
        state.counters["frames_missed"] = m_framesMissed;
        state.counters["idle_longest_turn_ms"] = double(m_idleLongestNanos) / 1e6;
        state.counters["turn_vs_idle"] = m_idleLongestNanos > 0 ? double(m_longestNanos) / double(m_idleLongestNanos)
                                                                : 0.0;
    }

private:
    qint64 m_longestNanos = 0;
    int m_framesMissed = 0;
    qint64 m_idleLongestNanos = 0;
};

} // namespace bench
