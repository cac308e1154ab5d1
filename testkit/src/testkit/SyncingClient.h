#pragma once

#include "TextMessageSet.h"
#include "testkit/ProtocolClient.h"

#include <QList>

#include <memory>
#include <optional>

namespace testkit {

// A well-behaved client beside hostile ones: it pings and synchronises a room's text
// messages the way the real client does, and keeps the round trip of every ping, so a
// test can tell whether it stayed served.
class SyncingClient
{
public:
    // Ids per TextMessagesRequest, as the real client asks.
    static constexpr int IdsPerRequest = 100;

    explicit SyncingClient(std::unique_ptr<ProtocolClient> client);

    ProtocolClient &client() { return *m_client; }

    // One TCP ping: its round trip in milliseconds, or -1 without an answer in time.
    qint64 ping(int timeoutMs = ProtocolClient::DefaultTimeoutMs);
    // The room's messages as the server holds them: its whole id map, then the
    // messages by id in batches, asking again for those a response left out, with a
    // ping between rounds. Nothing on a time-out or when some never come.
    std::optional<TextMessageSet> syncRoom(qint64 roomId, int timeoutMs = 2 * ProtocolClient::DefaultTimeoutMs);

    const QList<qint64> &roundTrips() const { return m_roundTrips; }
    qint64 longestRoundTrip() const;
    // Text message responses received and the most text, in UTF-8 bytes, one of them
    // carried.
    int textMessagesResponseCount() const { return m_responseCount; }
    qint64 largestTextMessagesResponseBytes() const { return m_largestResponseBytes; }

private:
    std::unique_ptr<ProtocolClient> m_client;
    QList<qint64> m_roundTrips;
    int m_responseCount = 0;
    qint64 m_largestResponseBytes = 0;
};

} // namespace testkit
