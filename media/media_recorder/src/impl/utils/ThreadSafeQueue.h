#pragma once

#include <QDebug>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <optional>

namespace media_recorder::media_recorder_impl {

// A first-in, first-out queue of owning pointers between one producer and one consumer
// thread, with an optional bound. `destroy` frees an item that is refused or cleared.
template <typename Item, void (*destroy)(Item)>
class ThreadSafeQueue
{
public:
    // 0: unbounded.
    explicit ThreadSafeQueue(int maximumSize = 0) : m_maximumSize(maximumSize) {}
    ThreadSafeQueue(const ThreadSafeQueue &) = delete;
    ThreadSafeQueue &operator=(const ThreadSafeQueue &) = delete;

    // Clears, wakes every consumer and waits until none is left waiting.
    ~ThreadSafeQueue()
    {
        clear();
        while (m_waiting.load() > 0) {
            {
                QMutexLocker locker(&m_mutex);
                m_condition.wakeAll();
            }
            QThread::yieldCurrentThread();
        }
    }

    void setMaximumSize(int maximumSize)
    {
        QMutexLocker locker(&m_mutex);
        m_maximumSize = maximumSize;
    }

    int size() const
    {
        QMutexLocker locker(&m_mutex);
        return static_cast<int>(m_items.size());
    }

    // Takes the item over; a full bounded queue logs and destroys it. False when refused.
    bool enqueue(Item item)
    {
        QMutexLocker locker(&m_mutex);
        if (m_maximumSize != 0 && m_items.size() >= m_maximumSize) {
            const qsizetype size = m_items.size();
            locker.unlock();
            qCritical().nospace() << "ThreadSafeQueue is full (size=" << size << ")";
            destroy(item);
            return false;
        }
        m_items.append(item);
        m_condition.wakeAll();
        return true;
    }

    // Past the bound: for the end marker of a stream, which must not be refused.
    void enqueueUnbounded(Item item)
    {
        QMutexLocker locker(&m_mutex);
        m_items.append(item);
        m_condition.wakeAll();
    }

    void clear()
    {
        QList<Item> items;
        {
            QMutexLocker locker(&m_mutex);
            items.swap(m_items);
        }
        for (Item item : items)
            destroy(item);
    }

    QList<Item> takeAll()
    {
        QMutexLocker locker(&m_mutex);
        QList<Item> items;
        items.swap(m_items);
        return items;
    }

    // Wakes the consumer without an item, under the mutex, so that a consumer that has
    // checked for interruption and is about to wait cannot miss it.
    void wakeAll()
    {
        QMutexLocker locker(&m_mutex);
        m_condition.wakeAll();
    }

    // The consumer step: the next item, waiting for one; nothing once interruption of the
    // calling thread has been requested.
    std::optional<Item> take()
    {
        QMutexLocker locker(&m_mutex);
        for (;;) {
            if (QThread::currentThread()->isInterruptionRequested())
                return std::nullopt;
            if (!m_items.isEmpty())
                return m_items.takeFirst();
            ++m_waiting;
            m_condition.wait(&m_mutex);
            --m_waiting;
        }
    }

private:
    mutable QMutex m_mutex;
    QWaitCondition m_condition;
    std::atomic_int m_waiting{0};
    QList<Item> m_items;
    int m_maximumSize;
};

} // namespace media_recorder::media_recorder_impl
