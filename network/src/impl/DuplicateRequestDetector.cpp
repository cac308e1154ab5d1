/*
 * Compares a request with a clone of the one before it and forgets that clone when a single-shot
 * timer runs out.
 */
#include "impl/DuplicateRequestDetector.h"

#include "core/Request.h"
#include "time_util/GreenTimer.h"

namespace network_impl {

namespace {

// The argument bytes without the leading Int32 request id (type byte and four bytes).
QByteArray argumentsWithoutRequestId(const client_server_protocol::Request &request)
{
    return request.toArgs().data().mid(5);
}

} // namespace

DuplicateRequestDetector::DuplicateRequestDetector(QObject *parent)
    : QObject(parent)
    , m_timer(new GreenTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(MemoryMs);
    connect(m_timer, &GreenTimer::timeout, this, &DuplicateRequestDetector::deleteLatestRequest);
}

DuplicateRequestDetector::~DuplicateRequestDetector() = default;

bool DuplicateRequestDetector::checkForDuplication(const client_server_protocol::Request &request)
{
    // Compared before it is stored; the other way round the request would meet its own clone and
    // always match.
    const bool isSame = isRequestSameAsLatest(request);
    setLatestRequest(request);
    return isSame;
}

bool DuplicateRequestDetector::isRequestSameAsLatest(const client_server_protocol::Request &request) const
{
    if (!m_latestRequest || m_latestRequest->type() != request.type())
        return false;
    // The ids are cut off because they number the requests, not their content.
    return argumentsWithoutRequestId(*m_latestRequest) == argumentsWithoutRequestId(request);
}

void DuplicateRequestDetector::setLatestRequest(const client_server_protocol::Request &request)
{
    // Cloned because the caller's request may be gone by the next comparison.
    m_latestRequest.reset(static_cast<client_server_protocol::Request *>(request.clone()));
    // A repeat restarts the time: requests at 0, 1500 and 3000 ms make both the second and the
    // third duplicates.
    m_timer->start();
}

void DuplicateRequestDetector::deleteLatestRequest()
{
    m_latestRequest.reset();
}

} // namespace network_impl
