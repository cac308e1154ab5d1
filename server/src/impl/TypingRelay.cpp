/*
 * Limits how often the typing states of one user in one room are passed on. admit() decides on
 * each state: a start goes out if the interval since the last relayed start has passed and
 * otherwise may wait in heldBack, while a stop is not subject to the interval. takeDue() has to be
 * called from time to time, as it releases the waiting starts and forgets idle entries.
 * lastRelayed holds what the others were last told for each composer, which is how repeats are
 * recognized.
 */
#include "impl/TypingRelay.h"

namespace ombrix_server_impl {

namespace csp = client_server_protocol;

namespace {

// User and room are not compared, because each list belongs to one user in one room.
bool sameComposer(const csp::TypingStateBroadcast &a, const csp::TypingStateBroadcast &b)
{
    return a.editingTextMessageId() == b.editingTextMessageId() && a.parentTextMessageId() == b.parentTextMessageId();
}

// Puts the state in place of its composer's earlier one, keeping at most the newest few.
void putInPlace(QList<csp::TypingStateBroadcast> &states, const csp::TypingStateBroadcast &state)
{
    states.removeIf([&](const csp::TypingStateBroadcast &s) { return sameComposer(s, state); });
    states.append(state);
    while (states.size() > TypingRelay::MaxComposersPerRoom)
        states.removeFirst();
}

const csp::TypingStateBroadcast *findComposer(const QList<csp::TypingStateBroadcast> &states,
                                              const csp::TypingStateBroadcast &state)
{
    for (const csp::TypingStateBroadcast &s : states) {
        if (sameComposer(s, state))
            return &s;
    }
    return nullptr;
}

bool isDue(qint64 lastRelayed, qint64 now)
{
    // A time before the last relay counts as due, so a clock set back does not block starts until
    // it catches up.
    return now - lastRelayed >= TypingRelay::IntervalInMillis || now < lastRelayed;
}

} // namespace

TypingRelay::Decision TypingRelay::admit(const csp::TypingStateBroadcast &state, qint64 now)
{
    const QPair<qint64, qint64> key(state.userId(), state.roomId());
    auto it = m_entries.find(key);
    // Dated one interval back, so the first start of a new entry is due at once.
    if (it == m_entries.end())
        it = m_entries.insert(key, Entry{now - IntervalInMillis, {}, {}});
    Entry &entry = *it;
    const auto ofThisComposer = [&](const csp::TypingStateBroadcast &s) { return sameComposer(s, state); };
    const csp::TypingStateBroadcast *relayed = findComposer(entry.lastRelayed, state);
    if (!state.isTyping()) {
        // A stop is never held back: it goes at once when the others were told of typing,
        // and is dropped otherwise. It leaves the pace of the starts as it is.
        entry.heldBack.removeIf(ofThisComposer);
        if (!relayed || !relayed->isTyping())
            return Decision::Repeated;
        // Recording the stop makes a second one for the same composer a repeat.
        putInPlace(entry.lastRelayed, state);
        return Decision::RelayNow;
    }
    if (isDue(entry.lastRelayedUtcInMillis, now)) {
        // The fresh state replaces a waiting one, which takeDue() would otherwise send again
        // later.
        entry.heldBack.removeIf(ofThisComposer);
        putInPlace(entry.lastRelayed, state);
        entry.lastRelayedUtcInMillis = now;
        return Decision::RelayNow;
    }
    // Within the interval a start adds nothing if one is already waiting or the others already
    // know of the typing. Once the interval has passed, the branch above relays it again.
    if (findComposer(entry.heldBack, state) || (relayed && relayed->isTyping()))
        return Decision::Repeated;
    putInPlace(entry.heldBack, state);
    return Decision::HeldBack;
}

QList<csp::TypingStateBroadcast> TypingRelay::takeDue(qint64 now)
{
    QList<csp::TypingStateBroadcast> due;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        Entry &entry = *it;
        if (!entry.heldBack.isEmpty() && isDue(entry.lastRelayedUtcInMillis, now)) {
            // The waiting starts of all composers go out together and count as one relay for the
            // interval.
            for (const csp::TypingStateBroadcast &state : std::as_const(entry.heldBack)) {
                due.append(state);
                putInPlace(entry.lastRelayed, state);
            }
            entry.heldBack.clear();
            entry.lastRelayedUtcInMillis = now;
            ++it;
        } else if (entry.heldBack.isEmpty() && now - entry.lastRelayedUtcInMillis >= ForgetAfterInMillis) {
            // This also forgets what was relayed, so a stop that arrives later finds no earlier
            // start and is dropped as repeated.
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    return due;
}

void TypingRelay::forgetUser(qint64 userId)
{
    // Waiting states go with the entries, so a later takeDue() returns none of this user's earlier
    // ones.
    m_entries.removeIf([userId](auto it) { return it.key().first == userId; });
}

} // namespace ombrix_server_impl
