#pragma once

#include <QSemaphore>
#include <QThreadPool>

namespace testkit {

// Holds a thread pool, the global one unless given: while it lives (or until release()),
// the pool runs one thread and that thread waits, so tasks started meanwhile queue up and
// run, in order, only after the release. Lets a test decide when pooled work finishes.
class ThreadPoolHold
{
public:
    explicit ThreadPoolHold(QThreadPool *pool = QThreadPool::globalInstance())
        : m_pool(pool)
        , m_maxThreadCount(m_pool->maxThreadCount())
    {
        m_pool->waitForDone();
        m_pool->setMaxThreadCount(1);
        m_pool->start([this] {
            m_held.release();
            m_release.acquire();
        });
        m_held.acquire();
    }

    ~ThreadPoolHold() { release(); }

    ThreadPoolHold(const ThreadPoolHold &) = delete;
    ThreadPoolHold &operator=(const ThreadPoolHold &) = delete;

    // Lets the queued tasks run and waits until they are done.
    void release()
    {
        if (m_released)
            return;
        m_released = true;
        m_release.release();
        m_pool->waitForDone();
        m_pool->setMaxThreadCount(m_maxThreadCount);
    }

private:
    QThreadPool *m_pool;
    int m_maxThreadCount;
    QSemaphore m_held;
    QSemaphore m_release;
    bool m_released = false;
};

} // namespace testkit
