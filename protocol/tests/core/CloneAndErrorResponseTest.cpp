/*
 * Checks three services that find a message's class from its type value: clone(),
 * createErrorResponse() and the registry lookup findMessageClass(). Messages of real classes show
 * what a copy or an error reply must contain. RawMessage and RawRequest carry a bare type value,
 * which lets the tests reach types that have no class or no error response. LogCapture tells the
 * failures that log a critical line from those that stay silent.
 */
#include "TestSupport.h"

#include "core/registry/MessageClass.h"
#include "nudge/NudgeEvent.h"
#include "nudge/SendNudgeRequest.h"
#include "nudge/SendNudgeResponse.h"
#include "push_notifications/SetPushNotificationEncryptionKeyRequest.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace client_server_protocol;
using protocol_test::RawMessage;
using protocol_test::RawRequest;

TEST(CloneTest, CopiesEveryFieldAsItsOwnClass)
{
    // The last two are default-constructed, so the comparison of isNull() below also meets the
    // null state.
    const std::unique_ptr<NetworkMessage> originals[] = {
        std::make_unique<SendNudgeRequest>(11, 5, FlatSet<qint64>{3, 4}),
        std::make_unique<SendNudgeResponse>(12, ResponseError("no")),
        std::make_unique<NudgeEvent>(5, 6),
        std::make_unique<SetPushNotificationEncryptionKeyRequest>(13, QByteArray("key")),
        std::make_unique<SendNudgeRequest>(),
        std::make_unique<NudgeEvent>(),
    };
    for (const auto &original : originals) {
        // clone() returns a raw pointer that the caller owns.
        std::unique_ptr<NetworkMessage> copy(original->clone());
        ASSERT_TRUE(copy);
        // typeid of the dereferenced pointers gives the dynamic class, so a copy made as a base
        // class would fail here even if its type() were right.
        EXPECT_EQ(typeid(*copy), typeid(*original));
        EXPECT_EQ(copy->type(), original->type());
        EXPECT_EQ(copy->isNull(), original->isNull());
        EXPECT_EQ(copy->toArgs(), original->toArgs());
        EXPECT_EQ(copy->toString(), original->toString());
    }

    // The original is destroyed before the copy is read, so a copy that still leaned on the
    // original's members would show up, above all under a memory checker.
    auto request = std::make_unique<SendNudgeRequest>(11, 5, FlatSet<qint64>{3, 4});
    std::unique_ptr<NetworkMessage> copy(request->clone());
    request.reset();
    // The unchecked cast relies on the loop above, which has shown that a clone has the class of
    // its original.
    EXPECT_EQ(static_cast<SendNudgeRequest &>(*copy).userIds(), (FlatSet<qint64>{3, 4}));
    EXPECT_EQ(static_cast<SendNudgeRequest &>(*copy).requestId(), 11);
}

TEST(CloneTest, TypesWithoutClassCloneToNull)
{
    struct Case
    {
        int type;
        QString line;
    };
    // 0 and 0x7F00 are named values and have a message of their own, while numbers without a case
    // are quoted in the log line. -1 shows that a negative value is reported as such and not as a
    // large unsigned one.
    for (const Case &c : {Case{0, "Unknown is unexpected"},
                          Case{0x7F00, "NetworkMessageWithCompressedArgsDataMark is unexpected"},
                          Case{5, "Unhandled case: \"5\""}, Case{430, "Unhandled case: \"430\""},
                          Case{500, "Unhandled case: \"500\""}, Case{-1, "Unhandled case: \"-1\""}}) {
        const RawMessage message(NetworkMessageType::Value(c.type), ArgList());
        // A new capture for each case keeps the list at the one line that this clone() logs.
        testkit::LogCapture log;
        EXPECT_EQ(message.clone(), nullptr) << c.type;
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{c.line}) << c.type;
    }
}

TEST(ErrorResponseTest, BuildsTheResponseOfTheRequest)
{
    const ResponseError error("refused");
    const QSharedPointer<Response> response = NetworkMessage::createErrorResponse(SendNudgeRequest(17, 1, {}), error);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->type(), NetworkMessageType::SendNudgeResponse);
    EXPECT_TRUE(dynamic_cast<SendNudgeResponse *>(response.data()));
    EXPECT_EQ(response->requestId(), 17);
    EXPECT_EQ(response->error(), error);
    EXPECT_FALSE(response->isNull());
    // The reply must be the same on the wire as a response built by hand from the same id and
    // error.
    EXPECT_EQ(response->toArgs(), SendNudgeResponse(17, error).toArgs());

    // Only the request's type and id count, not its null flag.
    const QSharedPointer<Response> fromNull = NetworkMessage::createErrorResponse(SendNudgeRequest(), error);
    ASSERT_TRUE(fromNull);
    // A default-constructed request has the id 0, and the reply takes it over while being a
    // proper, non-null response.
    EXPECT_EQ(fromNull->requestId(), 0);
    EXPECT_FALSE(fromNull->isNull());
}

TEST(ErrorResponseTest, RequestTypesWithoutRowGiveNullSilently)
{
    testkit::LogCapture log;
    for (auto type : {NetworkMessageType::CreateUserRequest, NetworkMessageType::SetRoomPictureRequest,
                      NetworkMessageType::CancelOutgoingDialingRequest}) {
        EXPECT_FALSE(NetworkMessage::createErrorResponse(RawRequest(type, 4), ResponseError("x"))) << int(type);
    }
    // Checked before the next call, so this covers the three refused types alone.
    EXPECT_TRUE(log.messages().isEmpty());
    // The counterpart: a RawRequest of a type that has a row does get a response, so the nulls
    // above come from the types and not from the use of RawRequest.
    EXPECT_TRUE(NetworkMessage::createErrorResponse(
        RawRequest(NetworkMessageType::SetPushNotificationEncryptionKeyRequest, 4), ResponseError("x")));
}

TEST(MessageRegistryTest, RegisteredClassesBearTheirTypeNames)
{
    for (short id : NetworkMessageType::all()) {
        const NetworkMessageType type = NetworkMessageType::fromInt(id);
        const registry::MessageClass *messageClass = registry::findMessageClass(type);
        // Values in all() that are not message types, such as markers, must not have a class.
        if (!type.isMessageType()) {
            EXPECT_FALSE(messageClass) << id;
            continue;
        }
        // A message type without a registered class is accepted here; this test judges the entries
        // that exist.
        if (!messageClass)
            continue;
        EXPECT_EQ(QString::fromLatin1(messageClass->name), type.name()) << id;
        // The kind is tested first, so requestType() is asked of responses alone.
        const bool answersErrorReplies = type.kind() == NetworkMessageType::Kind::Response
                                         && type.requestType().hasErrorResponse();
        if (answersErrorReplies) {
            // createErrorResponse is a pointer in the registry entry. A response whose request
            // type promises an error response needs it to be set.
            EXPECT_TRUE(messageClass->createErrorResponse) << id;
        }
    }
}
