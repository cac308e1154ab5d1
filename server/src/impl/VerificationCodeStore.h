#pragma once

#include "impl/RateLimiter.h"

#include <QHash>
#include <QString>

namespace ombrix_server_impl {

// The e-mail verification codes of self-registration, in memory: one random code per
// user name and e-mail address (both without letter case), valid for 15 minutes and for
// a few wrong tries, and the limits on how many codes an address and a connection
// source may ask for.
class VerificationCodeStore
{
public:
    static constexpr int CodeLength = 6;
    static constexpr qint64 CodeLifetimeInMillis = 15 * 60 * 1000;
    // Wrong tries that spend a code.
    static constexpr int MaxAttemptsPerCode = 5;
    // Codes mailed to one address, and asked for by one source address, per window.
    static constexpr int MaxCodesPerEmailAddress = 3;
    static constexpr int MaxCodesPerSource = 10;
    static constexpr qint64 CodeRequestWindowInMillis = 15 * 60 * 1000;
    // Codes held at once; beyond that new ones wait until old ones expire.
    static constexpr int MaxPendingCodes = 10000;

    enum class Admission { Admitted, TooManyForEmailAddress, TooManyForSource, StoreFull };

    VerificationCodeStore();

    // Counts a code request against both limits, or neither when one of them refuses.
    Admission admitCodeRequest(const QString &emailAddress, const QString &source, qint64 nowUtcInMillis);
    // A new code for the pair, replacing an earlier one; empty when no random bytes
    // could be had or the store is full.
    QString issueCode(const QString &userName, const QString &emailAddress, qint64 nowUtcInMillis);
    // True when the code is the pair's live code; a wrong one counts as a try, and the
    // code is spent after MaxAttemptsPerCode wrong tries.
    bool checkCode(const QString &userName, const QString &emailAddress, const QString &code,
                   qint64 nowUtcInMillis);
    // The pair's code is spent.
    void forget(const QString &userName, const QString &emailAddress);
    void expire(qint64 nowUtcInMillis);
    int pendingCodeCount() const { return int(m_codes.size()); }

    // A uniformly random decimal code, empty on failure of the random source.
    static QString randomCode();

private:
    struct Entry
    {
        QString code;
        qint64 expiresUtcInMillis = 0;
        int attemptsLeft = 0;
    };

    static QString keyOf(const QString &userName, const QString &emailAddress);

    QHash<QString, Entry> m_codes;
    RateLimiter m_perEmailAddress;
    RateLimiter m_perSource;
};

} // namespace ombrix_server_impl
