/*
 * Walks over all values of NetworkMessageType to show that the factory and the error responses
 * have no gaps. The first test gives each message type an envelope without arguments and
 * recognises the class that was reached by the name in its log line. The second asks for an error
 * response to each request type and compares the outcome with what the type itself declares. Both
 * compare their totals with fixed numbers, so a changed set of types fails until the numbers are
 * adapted.
 */
#include "TestSupport.h"

#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QtEndian>

#include <memory>

using namespace client_server_protocol;

// Every message type reaches its own class through the factory: empty arguments are
// read by that class's reader, which accepts them only for the three types whose
// readers need no element.
TEST(MessageFactoryTest, EveryTypeReachesItsOwnReader)
{
    const QSet<int> acceptEmpty{NetworkMessageType::DataSyncRequiredEvent, NetworkMessageType::ClearStorageCacheRequest,
                                NetworkMessageType::SimulateServerCrashRequest};
    int messageTypes = 0;
    for (short id : NetworkMessageType::all()) {
        const NetworkMessageType type = NetworkMessageType::fromInt(id);
        if (!type.isMessageType())
            continue;
        ++messageTypes;
        // The envelope is the type alone. Leaving the bytes uninitialised does no harm, as the
        // next line writes both of them.
        QByteArray envelope(2, Qt::Uninitialized);
        qToLittleEndian<quint16>(quint16(id), envelope.data());
        testkit::LogCapture log;
        std::unique_ptr<NetworkMessage> message(NetworkMessage::createFromByteArray(envelope));
        const QStringList lines = log.messages(QtCriticalMsg);
        if (acceptEmpty.contains(id)) {
            ASSERT_TRUE(message) << id;
            EXPECT_EQ(message->type(), type) << id;
            EXPECT_FALSE(message->isNull()) << id;
            EXPECT_TRUE(lines.isEmpty()) << id;
            // One of the three accepted types is an event and has no request id. For the two
            // requests, the missing id must read as 0.
            if (message->isRequest()) {
                EXPECT_EQ(static_cast<Request &>(*message).requestId(), 0) << id;
            }
            continue;
        }
        EXPECT_FALSE(message) << id;
        // The reader first logs what is wrong with the arguments, and the factory then logs the
        // class it could not create. The second line proves which class was tried.
        ASSERT_EQ(lines.size(), 2) << id << " " << lines.join(" | ").toStdString();
        EXPECT_EQ(lines.last(), QStringLiteral("Cannot create %1 from QByteArray").arg(type.name())) << id;
    }
    // Also keeps the test from passing when the loop meets no types at all.
    EXPECT_EQ(messageTypes, 324);
}

// The error response of every request type with a row, and none for the others.
TEST(ErrorResponseTest, EveryRowBuildsItsResponseClass)
{
    const ResponseError error(QStringLiteral("refused"));
    // These responses hold the error in the object but do not write it as their second argument.
    const QSet<int> noErrorOnWire{NetworkMessageType::TcpPingResponse, NetworkMessageType::LoginResponse,
                                  NetworkMessageType::InitConnectionResponse};
    int rows = 0;
    int requests = 0;
    for (short id : NetworkMessageType::all()) {
        const NetworkMessageType type = NetworkMessageType::fromInt(id);
        if (type.kind() != NetworkMessageType::Kind::Request)
            continue;
        ++requests;
        const QSharedPointer<Response> response =
            NetworkMessage::createErrorResponse(protocol_test::RawRequest(type, 17), error);
        if (!type.hasErrorResponse()) {
            EXPECT_FALSE(response) << id;
            continue;
        }
        ++rows;
        ASSERT_TRUE(response) << id;
        EXPECT_EQ(response->type(), type.responseType()) << id;
        // chopped(7) cuts off "Request", so InitConnectionRequest becomes InitConnection and then
        // InitConnectionResponse.
        EXPECT_EQ(response->type().name(), type.name().chopped(7) + QStringLiteral("Response")) << id;
        EXPECT_EQ(response->requestId(), 17) << id;
        EXPECT_EQ(response->error(), error) << id;
        EXPECT_FALSE(response->isNull()) << id;

        const ArgList args = response->toArgs();
        QByteArray errorElement;
        // Element 0 is the request id, so the error is looked for at index 1. The comparison of
        // two booleans works both ways: an ordinary response must have the error there, and the
        // three exceptions must not.
        EXPECT_EQ(args.getByteArray(1, &errorElement) && errorElement == error.toByteArray(),
                  !noErrorOnWire.contains(response->type()))
            << id;
    }
    // With the 59 rows below, 78 of the 137 request types must give no response.
    EXPECT_EQ(requests, 137);
    EXPECT_EQ(rows, 59);
    const QSharedPointer<Response> initConnection = NetworkMessage::createErrorResponse(
        protocol_test::RawRequest(NetworkMessageType::InitConnectionRequest, 3), error);
    ASSERT_TRUE(initConnection);
    EXPECT_EQ(initConnection->type(), NetworkMessageType::InitConnectionResponse);
}
