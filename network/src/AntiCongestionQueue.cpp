/*
 * Stamps each request id with the clock on append, turns the stamp into a waiting time when the id
 * is taken out, and derives the factor from how far those times differ, not from how long they
 * are.
 */
#include "AntiCongestionQueue.h"

#include "UtcClock.h"

#include <QDebug>

#include <algorithm>

AntiCongestionQueue::AntiCongestionQueue()
{
    reset();
}

void AntiCongestionQueue::reset()
{
    m_queue.clear();
    m_waitingTimes.clear();
    m_capacity = 5.0;
}

bool AntiCongestionQueue::isFull() const
{
    return double(m_queue.size()) >= m_capacity;
}

void AntiCongestionQueue::append(int requestId)
{
    m_queue.append(qMakePair(requestId, UtcClock::nowInMillis()));
}

int AntiCongestionQueue::takeFirst()
{
    if (m_queue.isEmpty()) {
        qCritical() << "m_queue.isEmpty()";
        return -1;
    }
    const QPair<int, qint64> entry = m_queue.takeFirst();
    m_waitingTimes.append(UtcClock::nowInMillis() - entry.second);
    while (double(m_waitingTimes.size()) > m_capacity)
        m_waitingTimes.removeFirst();
    return entry.first;
}

double AntiCongestionQueue::correctionMultiplier() const
{
    if (m_waitingTimes.isEmpty())
        return 1.0;
    if (m_waitingTimes.size() == 1)
        return 1.01;
    const auto [smallest, largest] = std::minmax_element(m_waitingTimes.cbegin(), m_waitingTimes.cend());
    // Waits of 40 and 50 ms spread 10 and grow; 40, 55 and 70 spread 30 and hold; 40 and 141
    // spread 101 and shrink.
    const qint64 spread = *largest - *smallest;
    if (spread > 100)
        return 0.99;
    if (spread >= 20)
        return 1.0;
    return 1.01;
}
