#pragma once

#include "impl/MailOutbox.h"
#include "impl/RateLimiter.h"
#include "impl/VerificationCodeStore.h"

#include <QString>

namespace ombrix_server_impl {

// What self-registration keeps between requests: the verification codes, the limit on
// requests per connection source and the outbox its mail goes to.
class SelfRegistrationState
{
public:
    // Self-registration requests one source address may send per window.
    static constexpr int MaxRequestsPerSource = 30;
    static constexpr qint64 RequestWindowInMillis = 60 * 1000;
    // Sources tracked at once.
    static constexpr int MaxTrackedSources = 10000;
    // A connection that sent a self-registration request is closed this long after it
    // was opened.
    static constexpr qint64 ConnectionLifetimeInMillis = 15 * 1000;

    explicit SelfRegistrationState(const QString &outboxFolderPath)
        : requestsPerSource(MaxRequestsPerSource, RequestWindowInMillis, MaxTrackedSources)
        , outbox(outboxFolderPath)
    {
    }

    void expire(qint64 nowUtcInMillis)
    {
        codes.expire(nowUtcInMillis);
        requestsPerSource.expire(nowUtcInMillis);
    }

    VerificationCodeStore codes;
    RateLimiter requestsPerSource;
    MailOutbox outbox;
};

} // namespace ombrix_server_impl
