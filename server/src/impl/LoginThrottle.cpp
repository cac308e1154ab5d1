/*
 * Decides from counted failures how long a login attempt must wait, and hands out a limited number
 * of password check slots. waitBeforeAttempt only reads the tables; recordFailure and
 * recordSuccess change them afterwards, and both sides pick the tables by whether the account is
 * known. The caller passes the time and calls expire to drop idle entries.
 */
#include "impl/LoginThrottle.h"

#include <algorithm>

namespace ombrix_server_impl {

// With 5 free failures, the fifth gives 1000 << 0 = 1000 ms, the eighth 1000 << 3 = 8000 ms, and
// the eleventh 64000 ms, cut to 60000.
template<typename Key>
qint64 LoginThrottle::waitFor(const QHash<Key, Failures> &table, const Key &key, int freeFailures, qint64 now)
{
    const auto it = table.constFind(key);
    if (it == table.cend() || it->count < freeFailures)
        return 0;
    // The bound keeps the shift small however high the count climbs; the longest wait is reached
    // well before 16 doublings.
    const int doublings = qMin(it->count - freeFailures, 16);
    const qint64 wait = qMin(LongestWaitInMillis, FirstWaitInMillis << doublings);
    // The wait runs from the last failure, so the time already passed is taken off and a wait that
    // is over gives 0.
    return qMax<qint64>(0, it->lastUtcInMillis + wait - now);
}

qint64 LoginThrottle::waitBeforeAttempt(qint64 accountId, const QHostAddress &address, qint64 nowUtcInMillis) const
{
    if (accountId < 0)
        return waitFor(m_byAddress, address, FreeFailuresPerAddress, nowUtcInMillis);
    // Both counts must allow the attempt, so the longer wait wins.
    return qMax(waitFor(m_byAccountAndAddress, AccountAndAddress(accountId, address), FreeFailuresPerAccountAndAddress,
                        nowUtcInMillis),
                waitFor(m_byAccount, accountId, FreeFailuresPerAccount, nowUtcInMillis));
}

template<typename Key>
void LoginThrottle::record(QHash<Key, Failures> &table, const Key &key, qint64 now)
{
    // Only a new key can push an entry out; a key already in a full table goes on counting. The
    // search for the oldest walks the whole table.
    if (!table.contains(key) && table.size() >= MaxTrackedEntries) {
        const auto oldest = std::min_element(table.begin(), table.end(), [](const Failures &a, const Failures &b) {
            return a.lastUtcInMillis < b.lastUtcInMillis;
        });
        table.erase(oldest);
    }
    // A new key starts from a default entry with count 0.
    Failures &failures = table[key];
    ++failures.count;
    failures.lastUtcInMillis = now;
}

void LoginThrottle::recordFailure(qint64 accountId, const QHostAddress &address, qint64 nowUtcInMillis)
{
    if (accountId < 0) {
        record(m_byAddress, address, nowUtcInMillis);
        return;
    }
    record(m_byAccountAndAddress, AccountAndAddress(accountId, address), nowUtcInMillis);
    record(m_byAccount, accountId, nowUtcInMillis);
}

// Counts of this account from other addresses, and those kept per address alone, stay.
void LoginThrottle::recordSuccess(qint64 accountId, const QHostAddress &address)
{
    m_byAccountAndAddress.remove(AccountAndAddress(accountId, address));
    m_byAccount.remove(accountId);
}

// Each true needs one finishCheck later, or the slot stays taken; after false there is nothing to
// give back.
bool LoginThrottle::tryStartCheck()
{
    if (m_pendingChecks >= m_maxPendingChecks)
        return false;
    ++m_pendingChecks;
    return true;
}

void LoginThrottle::finishCheck()
{
    if (m_pendingChecks > 0)
        --m_pendingChecks;
}

void LoginThrottle::expire(qint64 nowUtcInMillis)
{
    // 120 seconds, twice the longest wait, so an entry dropped here no longer holds anybody back;
    // its count starts again from zero.
    const qint64 horizon = LongestWaitInMillis + 60000;
    const auto stale = [&](const Failures &f) { return nowUtcInMillis - f.lastUtcInMillis >= horizon; };
    m_byAccountAndAddress.removeIf([&](auto it) { return stale(it.value()); });
    m_byAccount.removeIf([&](auto it) { return stale(it.value()); });
    m_byAddress.removeIf([&](auto it) { return stale(it.value()); });
}

} // namespace ombrix_server_impl
