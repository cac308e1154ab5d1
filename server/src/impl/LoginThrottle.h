#pragma once

#include <QHash>
#include <QHostAddress>

namespace ombrix_server_impl {

// Holds back password guessing: after a few failed logins, each further attempt waits
// twice as long as the one before (up to a minute) after the last failure. Failures
// count per account and address together, so that guesses at one account from an
// address hold back neither the other accounts of that address (an office behind one
// address) nor that account elsewhere; an account also counts the failures of all
// addresses together, against guessing spread over many, with more of them free. Names
// without account count per address. A successful login clears the account's counts.
// Also bounds how many password checks may wait for the worker threads at once. Time
// comes from the caller (the server clock).
class LoginThrottle
{
public:
    static constexpr int FreeFailuresPerAccountAndAddress = 5;
    static constexpr int FreeFailuresPerAccount = 20;
    static constexpr int FreeFailuresPerAddress = 20;
    static constexpr qint64 FirstWaitInMillis = 1000;
    static constexpr qint64 LongestWaitInMillis = 60000;
    // Entries of each kind; beyond it the one idle longest is forgotten.
    static constexpr int MaxTrackedEntries = 10000;

    explicit LoginThrottle(int maxPendingChecks) : m_maxPendingChecks(maxPendingChecks) {}

    // Milliseconds until an attempt may run; 0 when it may run now. An unknown account
    // is given as -1 and only its address counts.
    qint64 waitBeforeAttempt(qint64 accountId, const QHostAddress &address, qint64 nowUtcInMillis) const;
    void recordFailure(qint64 accountId, const QHostAddress &address, qint64 nowUtcInMillis);
    void recordSuccess(qint64 accountId, const QHostAddress &address);

    // A slot for one password check; false when the queue is full.
    bool tryStartCheck();
    void finishCheck();
    int pendingChecks() const { return m_pendingChecks; }
    int maxPendingChecks() const { return m_maxPendingChecks; }

    // Forgets failures older than the longest wait plus a minute.
    void expire(qint64 nowUtcInMillis);

private:
    struct Failures
    {
        int count = 0;
        qint64 lastUtcInMillis = 0;
    };
    using AccountAndAddress = std::pair<qint64, QHostAddress>;

    template<typename Key>
    static void record(QHash<Key, Failures> &table, const Key &key, qint64 now);
    template<typename Key>
    static qint64 waitFor(const QHash<Key, Failures> &table, const Key &key, int freeFailures, qint64 now);

    QHash<AccountAndAddress, Failures> m_byAccountAndAddress;
    QHash<qint64, Failures> m_byAccount;
    QHash<QHostAddress, Failures> m_byAddress;
    const int m_maxPendingChecks;
    int m_pendingChecks = 0;
};

} // namespace ombrix_server_impl
