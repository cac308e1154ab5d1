/*
 * Decides which connections stay when a cap is reached, using entries by ticket, shares by address
 * and an index of shares by size. A connection enters all three in admit, is reordered within its
 * share by noteProgress, and leaves the pending counts through leavePending, whether it logs in,
 * ends or is evicted. The ordered sets are keyed by values that the entries and shares also store,
 * so an element must be erased before its stored value changes.
 */
#include "impl/ConnectionGate.h"

#include <QtEndian>

namespace ombrix_server_impl {

ConnectionGate::AddressKey ConnectionGate::keyOf(const QHostAddress &address)
{
    const Q_IPV6ADDR bytes = address.toIPv6Address();
    return {qFromBigEndian<quint64>(bytes.c), qFromBigEndian<quint64>(bytes.c + 8)};
}

int ConnectionGate::pendingCount(const QHostAddress &address) const
{
    const auto it = m_shares.find(keyOf(address));
    return it == m_shares.end() ? 0 : it->second.pending;
}

ConnectionGate::Ticket ConnectionGate::victimOf(const AddressKey &address) const
{
    const auto it = m_shares.find(address);
    if (it == m_shares.end() || it->second.evictable.empty())
        return 0;
    return it->second.evictable.begin()->second;
}

ConnectionGate::Ticket ConnectionGate::victimOfLargestShare() const
{
    // Shares whose connections are all being checked are passed over; there are few.
    for (auto it = m_sharesBySize.rbegin(); it != m_sharesBySize.rend(); ++it) {
        if (const Ticket victim = victimOf(it->second))
            return victim;
    }
    return 0;
}

ConnectionGate::Ticket ConnectionGate::admit(const QHostAddress &address, qint64 nowUtcInMillis,
                                             std::vector<Ticket> *evicted)
{
    const AddressKey key = keyOf(address);
    // One eviction is enough here because each admission adds one: at a cap of 5, the share drops
    // to 4 and returns to 5 below.
    if (pendingCount(address) >= m_limits.maxPendingPerAddress) {
        const Ticket victim = victimOf(key);
        if (!victim) {
            ++m_refused;
            return 0;
        }
        evict(victim, evicted);
    }
    while (m_pending >= m_limits.maxPending || openCount() >= m_limits.maxConnections) {
        const Ticket victim = victimOfLargestShare();
        if (!victim) {
            ++m_refused;
            return 0;
        }
        evict(victim, evicted);
    }
    const Ticket ticket = m_nextTicket++;
    m_entries.emplace(ticket, Entry{key, true, false, nowUtcInMillis});
    // Looked up only after the evictions, which may have erased this address's share; operator[]
    // then starts a new one at zero.
    Share &share = m_shares[key];
    share.evictable.insert({nowUtcInMillis, ticket});
    ++m_pending;
    resize(key, share, +1);
    return ticket;
}

void ConnectionGate::noteProgress(Ticket ticket, qint64 nowUtcInMillis, bool isCheckingPassword)
{
    const auto it = m_entries.find(ticket);
    if (it == m_entries.end() || !it->second.isPending)
        return;
    Entry &entry = it->second;
    std::set<SilenceKey> &evictable = m_shares[entry.address].evictable;
    // The old key needs the old time, so it goes before the time is overwritten. A spared entry
    // has no key in the set.
    if (!entry.isSpared)
        evictable.erase({entry.silentSinceUtcInMillis, ticket});
    entry.silentSinceUtcInMillis = nowUtcInMillis;
    entry.isSpared = isCheckingPassword;
    if (!entry.isSpared)
        evictable.insert({nowUtcInMillis, ticket});
}

void ConnectionGate::loggedIn(Ticket ticket)
{
    const auto it = m_entries.find(ticket);
    if (it != m_entries.end() && it->second.isPending)
        leavePending(it->second, ticket);
}

void ConnectionGate::ended(Ticket ticket)
{
    const auto it = m_entries.find(ticket);
    if (it == m_entries.end())
        return;
    if (it->second.isPending)
        leavePending(it->second, ticket);
    m_entries.erase(it);
}

void ConnectionGate::evict(Ticket ticket, std::vector<Ticket> *evicted)
{
    ended(ticket);
    ++m_evicted;
    if (evicted)
        evicted->push_back(ticket);
}

void ConnectionGate::leavePending(Entry &entry, Ticket ticket)
{
    entry.isPending = false;
    --m_pending;
    const auto it = m_shares.find(entry.address);
    if (it == m_shares.end())
        return;
    if (!entry.isSpared)
        it->second.evictable.erase({entry.silentSinceUtcInMillis, ticket});
    // The size index is updated while the share still exists; an empty share is then dropped, so
    // m_shares holds only addresses with pending connections.
    resize(entry.address, it->second, -1);
    if (it->second.pending == 0)
        m_shares.erase(it);
}

void ConnectionGate::resize(const AddressKey &address, Share &share, int delta)
{
    // Going from 2 to 3 replaces {2, address} with {3, address}. At zero nothing is inserted, and
    // a new share has nothing to erase.
    m_sharesBySize.erase({share.pending, address});
    share.pending += delta;
    if (share.pending > 0)
        m_sharesBySize.insert({share.pending, address});
}

} // namespace ombrix_server_impl
