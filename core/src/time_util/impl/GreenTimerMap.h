#pragma once

#include <QHash>
#include <QList>
#include <QMultiMap>

class GreenTimer;

namespace green_timer_impl {

// The schedule of one thread: due time to timer in firing order, and the index from
// timer to due time. A timer is held at most once.
class GreenTimerMap
{
public:
    // Among equal due times a new entry goes before those already present.
    void reinsert(qint64 due, GreenTimer *timer);
    void remove(const GreenTimer *timer);
    bool contains(const GreenTimer *timer) const;
    bool findKey(const GreenTimer *timer, qint64 *due) const;
    // Removes and returns every timer due strictly before `limit`, in firing order.
    QList<GreenTimer *> takeByKeyLessThan(qint64 limit);

    bool isEmpty() const { return m_byTimer.isEmpty(); }
    // The earliest due time; only when not empty.
    qint64 firstKey() const { return m_byDue.firstKey(); }

private:
    QMultiMap<qint64, GreenTimer *> m_byDue;
    QHash<const GreenTimer *, qint64> m_byTimer;
};

} // namespace green_timer_impl
