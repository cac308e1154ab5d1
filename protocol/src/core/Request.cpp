/*
 * Builds null requests with id 0 or real ones with a given id, and hands out new ids from one
 * atomic counter.
 */
#include "core/Request.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

#include <atomic>

namespace client_server_protocol {

namespace {
std::atomic<int> requestIdCounter{1};
} // namespace

Request::Request(NetworkMessageType type) : NetworkMessage(type, true), m_requestId(0) {}

Request::Request(NetworkMessageType type, int requestId) : NetworkMessage(type, false), m_requestId(requestId) {}

bool Request::isRequest() const
{
    return true;
}

QString Request::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append("m_isNull", m_isNull);
    helper.append("m_requestId", QString::number(m_requestId));
    return helper.toString();
}

// Returns the value before the increment, so the first call gives 1. Relaxed order is enough
// because the counter guards no other data.
int Request::nextRequestId()
{
    // Wraps in two's complement after INT_MAX (atomic integer arithmetic is defined to).
    return requestIdCounter.fetch_add(1, std::memory_order_relaxed);
}

} // namespace client_server_protocol
