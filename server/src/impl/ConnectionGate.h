#pragma once

#include <QHostAddress>
#include <QtGlobal>

#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ombrix_server_impl {

// The caps on connections, counted from the TCP accept: all open connections together;
// those that have not logged in yet (TLS, handshake or login pending), which share a
// budget of their own; and those of one address that have not logged in, a share of
// that budget. A new connection that would go over a cap makes room rather than being
// turned away: the connection not logged in that has been silent longest goes, taken
// from the new connection's own address when that address is at its cap, otherwise
// from the address that holds the most of the budget. Connections whose password is
// being checked are spared. A new connection is refused only when no connection can
// make room: all are logged in or being checked.
class ConnectionGate
{
public:
    // Names one counted connection; 0 is none.
    using Ticket = quint64;

    struct Limits
    {
        int maxConnections = 0;
        int maxPending = 0;
        int maxPendingPerAddress = 0;
    };

    explicit ConnectionGate(const Limits &limits) : m_limits(limits) {}

    // Counts a connection from the address in and returns its ticket, or 0 (counted as a
    // refusal) when no room can be made. The connections that make room are appended to
    // evicted: they are no longer counted and the caller closes them.
    Ticket admit(const QHostAddress &address, qint64 nowUtcInMillis, std::vector<Ticket> *evicted);
    // A connection not logged in yet did something (ended its TLS handshake, sent a
    // message): its silence starts again now. While its password is checked it is spared.
    void noteProgress(Ticket ticket, qint64 nowUtcInMillis, bool isCheckingPassword);
    // The connection logged in: it leaves the budget of those not logged in.
    void loggedIn(Ticket ticket);
    // The connection ended: it leaves every count. Tickets no longer counted are ignored.
    void ended(Ticket ticket);

    int openCount() const { return int(m_entries.size()); }
    int pendingCount() const { return m_pending; }
    int pendingCount(const QHostAddress &address) const;
    // Refusals, and connections that made room, since the last call.
    int takeRefusedCount() { return std::exchange(m_refused, 0); }
    int takeEvictedCount() { return std::exchange(m_evicted, 0); }

private:
    // An address in an order of its own (its IPv6 form).
    using AddressKey = std::pair<quint64, quint64>;
    // Silent since, then the ticket: the first one is the one silent longest.
    using SilenceKey = std::pair<qint64, Ticket>;

    struct Entry
    {
        AddressKey address;
        bool isPending = true;
        bool isSpared = false;
        qint64 silentSinceUtcInMillis = 0;
    };
    struct Share
    {
        int pending = 0;
        std::set<SilenceKey> evictable;
    };

    static AddressKey keyOf(const QHostAddress &address);
    // The connection silent longest of the address, or of the largest share; 0 if none.
    Ticket victimOf(const AddressKey &address) const;
    Ticket victimOfLargestShare() const;
    void evict(Ticket ticket, std::vector<Ticket> *evicted);
    // Takes the connection out of the pending counts.
    void leavePending(Entry &entry, Ticket ticket);
    void resize(const AddressKey &address, Share &share, int delta);

    const Limits m_limits;
    std::unordered_map<Ticket, Entry> m_entries;
    std::map<AddressKey, Share> m_shares;
    // Shares by their size, the largest last.
    std::set<std::pair<int, AddressKey>> m_sharesBySize;
    Ticket m_nextTicket = 1;
    int m_pending = 0;
    int m_refused = 0;
    int m_evicted = 0;
};

} // namespace ombrix_server_impl
