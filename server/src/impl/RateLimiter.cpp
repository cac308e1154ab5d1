/*
 * Admits or refuses events by key against a count kept for each key's current window. A window
 * starts with the key's first event and is replaced in place once it is over; the time comes in
 * with each call. Full storage makes a new key sweep out ended windows before it is refused.
 */
#include "impl/RateLimiter.h"

namespace ombrix_server_impl {

RateLimiter::RateLimiter(int maxEvents, qint64 windowInMillis, int maxKeys)
    : m_maxEvents(maxEvents), m_windowInMillis(windowInMillis), m_maxKeys(maxKeys)
{
}

// With a window of 60000 ms started at 1000, the times 1000 to 60999 are inside, while 61000 and
// 999 are over.
bool RateLimiter::isOver(const Window &window, qint64 nowUtcInMillis) const
{
    // A clock that went back starts a new window too.
    return nowUtcInMillis - window.startUtcInMillis >= m_windowInMillis || nowUtcInMillis < window.startUtcInMillis;
}

bool RateLimiter::wouldAdmit(const QString &key, qint64 nowUtcInMillis)
{
    const auto it = m_windows.constFind(key);
    if (it == m_windows.cend()) {
        // The sweep walks the whole hash, so it waits until a new key finds no room.
        if (m_windows.size() >= m_maxKeys)
            expire(nowUtcInMillis);
        return m_windows.size() < m_maxKeys;
    }
    return isOver(*it, nowUtcInMillis) || it->count < m_maxEvents;
}

bool RateLimiter::admit(const QString &key, qint64 nowUtcInMillis)
{
    auto it = m_windows.find(key);
    if (it == m_windows.end()) {
        if (m_windows.size() >= m_maxKeys) {
            expire(nowUtcInMillis);
            if (m_windows.size() >= m_maxKeys)
                return false;
        }
        it = m_windows.insert(key, Window{nowUtcInMillis, 0});
    } else if (isOver(*it, nowUtcInMillis)) {
        *it = Window{nowUtcInMillis, 0};
    }
    if (it->count >= m_maxEvents)
        return false;
    ++it->count;
    return true;
}

void RateLimiter::expire(qint64 nowUtcInMillis)
{
    for (auto it = m_windows.begin(); it != m_windows.end();) {
        if (isOver(*it, nowUtcInMillis))
            it = m_windows.erase(it);
        else
            ++it;
    }
}

} // namespace ombrix_server_impl
