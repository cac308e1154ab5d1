#pragma once

#include "TypingStateBroadcast.h"

#include <QHash>
#include <QList>

namespace ombrix_server_impl {

// Paces the typing states the server passes on: per user and room, states go out at
// most once per IntervalInMillis. A state that comes sooner is held back (the latest
// one of each composer, that is of each edited and parent message) and goes out once
// the interval has passed, so the last word, typing stopped, is never lost. Clients
// renew a typing state every few seconds; a renewal after the interval goes out like
// any other state. Time comes from the caller (the server clock).
class TypingRelay
{
public:
    static constexpr qint64 IntervalInMillis = 1000;
    // Composers of one user and room whose states are remembered.
    static constexpr int MaxComposersPerRoom = 4;
    // Entries with nothing held back are forgotten after this long.
    static constexpr qint64 ForgetAfterInMillis = 60000;

    enum class Decision { RelayNow, HeldBack, Repeated };

    // What to do with a state that passed the checks: relay it now (it is recorded as
    // relayed), keep it for later, or drop it because the others know it already.
    Decision admit(const client_server_protocol::TypingStateBroadcast &state, qint64 nowUtcInMillis);
    // The held-back states whose interval has passed, recorded as relayed now.
    QList<client_server_protocol::TypingStateBroadcast> takeDue(qint64 nowUtcInMillis);
    void forgetUser(qint64 userId);
    int entryCount() const { return int(m_entries.size()); }

private:
    struct Entry
    {
        qint64 lastRelayedUtcInMillis = 0;
        QList<client_server_protocol::TypingStateBroadcast> lastRelayed;
        QList<client_server_protocol::TypingStateBroadcast> heldBack;
    };

    QHash<QPair<qint64, qint64>, Entry> m_entries;
};

} // namespace ombrix_server_impl
