/*
 * Keeps two containers in step, one ordered by due time for firing and one hashed by timer for
 * lookup. Every insertion or removal must change both.
 */
#include "time_util/impl/GreenTimerMap.h"

namespace green_timer_impl {

void GreenTimerMap::reinsert(qint64 due, GreenTimer *timer)
{
    remove(timer);
    m_byDue.insert(due, timer);
    m_byTimer.insert(timer, due);
}

void GreenTimerMap::remove(const GreenTimer *timer)
{
    const auto it = m_byTimer.constFind(timer);
    if (it == m_byTimer.constEnd())
        return;
    // Removed by key and value, since other timers may share the due time. This must precede the
    // erase, which invalidates the iterator.
    m_byDue.remove(it.value(), const_cast<GreenTimer *>(timer));
    m_byTimer.erase(it);
}

bool GreenTimerMap::contains(const GreenTimer *timer) const
{
    return m_byTimer.contains(timer);
}

bool GreenTimerMap::findKey(const GreenTimer *timer, qint64 *due) const
{
    const auto it = m_byTimer.constFind(timer);
    if (it == m_byTimer.constEnd())
        return false;
    *due = it.value();
    return true;
}

QList<GreenTimer *> GreenTimerMap::takeByKeyLessThan(qint64 limit)
{
    QList<GreenTimer *> taken;
    auto it = m_byDue.begin();
    while (it != m_byDue.end() && it.key() < limit) {
        taken.append(it.value());
        m_byTimer.remove(it.value());
        // Erasing returns the next entry, so the walk goes on in due order.
        it = m_byDue.erase(it);
    }
    return taken;
}

} // namespace green_timer_impl
