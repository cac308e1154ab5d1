/*
 * Runs pings and a two-stage room synchronisation over one ProtocolClient, blocking in each step
 * until the answer or a time-out. syncRoom() first collects the ids with their modification times,
 * then fetches messages until no id is missing, and calls ping() between rounds, so its round
 * trips land in the same list as those a test asks for itself.
 */
#include "testkit/SyncingClient.h"

#include "core/Request.h"
#include "diagnostics/ping/TcpPingRequest.h"
#include "text_message/sync/TextMessageIdToLastModifiedRequest.h"
#include "text_message/sync/TextMessageIdToLastModifiedResponse.h"
#include "text_message/sync/TextMessagesRequest.h"
#include "text_message/sync/TextMessagesResponse.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>

#include <limits>

namespace testkit {

namespace csp = client_server_protocol;

SyncingClient::SyncingClient(std::unique_ptr<ProtocolClient> client) : m_client(std::move(client)) {}

// Only answered pings are recorded; a time-out returns -1 and leaves the list unchanged.
qint64 SyncingClient::ping(int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    if (!m_client->roundTrip(timeoutMs))
        return -1;
    const qint64 elapsed = timer.elapsed();
    m_roundTrips.append(elapsed);
    return elapsed;
}

qint64 SyncingClient::longestRoundTrip() const
{
    return m_roundTrips.isEmpty() ? -1 : *std::max_element(m_roundTrips.cbegin(), m_roundTrips.cend());
}

std::optional<TextMessageSet> SyncingClient::syncRoom(qint64 roomId, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // One deadline covers the whole synchronisation, and each wait gets what is left of it. The
    // minimum of 1 keeps the time-out positive once the deadline has passed.
    const auto remaining = [&] { return int(qMax<qint64>(1, deadline.remainingTime())); };
    // The map, as far as each answer reaches, from the start of the ids on.
    EntityIdToLastModifiedMap map;
    qint64 from = std::numeric_limits<qint64>::min() / 2;
    for (;;) {
        const EntityIdRange range(from, std::numeric_limits<qint64>::max());
        const int requestId = csp::Request::nextRequestId();
        m_client->send(csp::TextMessageIdToLastModifiedRequest(requestId, roomId, range));
        const auto response = m_client->waitFor<csp::TextMessageIdToLastModifiedResponse>(remaining());
        // An answer to another request id ends the synchronisation; it is not skipped.
        if (!response || response->requestId() != requestId)
            return std::nullopt;
        for (auto it = response->textMessageIdToLastModifiedMap().cbegin();
             it != response->textMessageIdToLastModifiedMap().cend(); ++it)
            map.insert(it.key(), it.value());
        if (response->requestedTextMessageIdRange().maxEntityId() >= range.maxEntityId())
            break;
        // If the answer reached id 500, the next request starts at 501. The addition cannot
        // overflow, because an answer reaching the maximum has left the loop above.
        from = response->requestedTextMessageIdRange().maxEntityId() + 1;
        if (ping(remaining()) < 0)
            return std::nullopt;
    }

    TextMessageSet messages;
    QList<qint64> missing = map.keys();
    // An id leaves the list only when its message arrives, so ids left out are asked for again.
    // With 250 ids and full answers the batches hold 100, 100 and 50.
    while (!missing.isEmpty()) {
        const QList<qint64> batch = missing.mid(0, IdsPerRequest);
        const int requestId = csp::Request::nextRequestId();
        m_client->send(csp::TextMessagesRequest(requestId, FlatSet<qint64>(batch)));
        const auto response = m_client->waitFor<csp::TextMessagesResponse>(remaining());
        if (!response || response->requestId() != requestId || response->textMessages().isEmpty())
            return std::nullopt;
        ++m_responseCount;
        qint64 bytes = 0;
        for (const TextMessage &message : response->textMessages()) {
            bytes += message.text().toUtf8().size();
            messages.insert(message);
            missing.removeOne(message.textMessageId());
        }
        m_largestResponseBytes = qMax(m_largestResponseBytes, bytes);
        if (ping(remaining()) < 0)
            return std::nullopt;
    }
    return messages;
}

} // namespace testkit
