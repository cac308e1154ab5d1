#pragma once

#include "TypingStateBroadcast.h"

#include <QHash>
#include <QList>

namespace ombrix_server_impl {

// Paces the typing states the server passes on: per user and room, starts of typing go
// out at most once per IntervalInMillis. A start that comes sooner is held back (the
// latest of each composer, that is of each edited and parent message) and goes out once
// the interval has passed. A stop goes out at once when the others were told of typing,
// so nobody is shown typing longer than the user is. Clients renew a typing state every
// few seconds; a renewal after the interval goes out like any other start. Time comes
// from the caller (the server clock).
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
    // relayed), keep it for later, or drop it because the others know it already or
    // there is nothing to stop.
    Decision admit(const client_server_protocol::TypingStateBroadcast &state, qint64 nowUtcInMillis);
    // The held-back starts whose interval has passed, recorded as relayed now.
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
