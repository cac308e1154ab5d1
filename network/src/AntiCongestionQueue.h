#pragma once

#include <QList>
#include <QPair>

// Paces a chunked transfer: at most 5 chunk requests in flight, and from the spread of
// the last 5 waiting times a factor by which the transfer grows or shrinks its chunks.
// Responses are taken to come back in request order.
class AntiCongestionQueue
{
public:
    AntiCongestionQueue();

    void reset();
    bool isFull() const;
    qsizetype size() const { return m_queue.size(); }
    qsizetype capacity() const { return qsizetype(m_capacity); }
    void append(int requestId);
    // The oldest request id; -1 (logged) when the queue is empty.
    int takeFirst();
    // 1.01 to grow, 1.0 to hold, 0.99 to shrink.
    double correctionMultiplier() const;

private:
    QList<QPair<int, qint64>> m_queue;
    double m_capacity = 5.0;
    QList<qint64> m_waitingTimes;
};
