/*
 * Checks what a request to move an attachment to another text message does to the reply, the
 * stored row and the change events clients receive. Set-up has alice post a message in Design and
 * attach plan.pdf to it; each test then moves that attachment through move(), reads its row back
 * with storedPlace() and looks at what the clients were sent. Tests call drainEvents() once their
 * target messages exist, because leftovers from preparation would blur the checks on what the move
 * itself announced.
 */
#include "attachment/create/CreateAttachmentRequest.h"
#include "attachment/create/CreateAttachmentResponse.h"
#include "attachment/move_to_another_text_message/MoveAttachmentToAnotherTextMessageRequest.h"
#include "attachment/update/AttachmentChangedEvent.h"
#include "core/Request.h"
#include "testkit/DemoSessionsFixture.h"
#include "text_message/create/CreateTextMessageRequest.h"
#include "text_message/create/CreateTextMessageResponse.h"

#include <gtest/gtest.h>

namespace csp = client_server_protocol;
using testkit::ProtocolClient;

namespace {

// alice's attachment in a message of Design (alice, bob); General holds everyone,
// Operations only admin and carol.
class AttachmentMoveTest : public testkit::DemoSessionsFixture
{
protected:
    AttachmentMoveTest()
        : DemoSessionsFixture({QStringLiteral("alice"), QStringLiteral("bob"), QStringLiteral("carol")})
    {
    }

    void SetUp() override
    {
        DemoSessionsFixture::SetUp();
        // A failed ASSERT in the base set-up only returns from that function, so without this
        // check the code below would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        sourceMessageId = createMessage(*alice, designId);
        ASSERT_GT(sourceMessageId, 0);
        alice->send(csp::CreateAttachmentRequest(nextId(), designId, sourceMessageId, QStringLiteral("plan.pdf"), 10));
        const auto created = alice->waitFor<csp::CreateAttachmentResponse>();
        ASSERT_TRUE(created && !created->error().hasError());
        attachmentId = created->attachment().attachmentId();
    }

    // Posts as the given client and returns the new message's id, or -1 when no response arrives.
    // Callers assert that the id is above 0 before using it.
    qint64 createMessage(ProtocolClient &client, qint64 room)
    {
        client.send(csp::CreateTextMessageRequest(nextId(), room, 0, TextMessageType::Regular,
                                                  TextMarkupType::TextPlain, QStringLiteral("target"), QByteArray()));
        const auto response = client.waitFor<csp::CreateTextMessageResponse>();
        return response ? response->createdTextMessageId() : -1;
    }

    // The stored message and room of the attachment.
    std::pair<qint64, qint64> storedPlace()
    {
        // Reads the table directly, so the check does not rest on what the response or the events
        // claim.
        const auto rows = server.querySql(
            QStringLiteral("SELECT text_message_id, room_id FROM attachment WHERE id = %1").arg(attachmentId));
        // Anything but exactly one row gives {-1, -1}, which equals no expected place, so the
        // comparison fails instead of indexing a missing row.
        return rows.size() == 1 ? std::pair{rows[0][0].toLongLong(), rows[0][1].toLongLong()}
                                : std::pair<qint64, qint64>{-1, -1};
    }

    std::optional<csp::MoveAttachmentToAnotherTextMessageResponse> move(ProtocolClient &client, qint64 attachment,
                                                                        qint64 target)
    {
        const int requestId = nextId();
        client.send(csp::MoveAttachmentToAnotherTextMessageRequest(requestId, attachment, target));
        auto response = client.waitFor<csp::MoveAttachmentToAnotherTextMessageResponse>();
        // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value;
        // callers assert on the returned optional before reading it.
        EXPECT_TRUE(response);
        if (response) {
            EXPECT_EQ(response->requestId(), requestId);
        }
        return response;
    }

    // Drops the events the set-up caused.
    void drainEvents()
    {
        // Empties each client in turn until takeNext(200) yields nothing, discarding every kind of
        // message and not only attachment events.
        for (ProtocolClient *client : {alice.get(), bob.get(), carol.get()})
            while (client->takeNext(200)) {
            }
    }

    qint64 sourceMessageId = 0;
    qint64 attachmentId = 0;
};

TEST_F(AttachmentMoveTest, AMoveIntoAnotherRoomIsStoredAndAnnouncedToBothRoomsOnce)
{
    const qint64 targetId = createMessage(*carol, generalId);
    ASSERT_GT(targetId, 0);
    drainEvents();

    const auto response = move(*alice, attachmentId, targetId);
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->error().hasError()) << response->error().errorText().toStdString();
    // Both columns must change together: from (sourceMessageId, designId) to (targetId,
    // generalId).
    EXPECT_EQ(storedPlace(), (std::pair{targetId, generalId}));

    // carol is only in the new room, bob in both: each hears of it exactly once.
    for (ProtocolClient *client : {alice.get(), bob.get(), carol.get()}) {
        const auto event = client->waitFor<csp::AttachmentChangedEvent>();
        ASSERT_TRUE(event);
        EXPECT_EQ(event->attachment().attachmentId(), attachmentId);
        EXPECT_EQ(event->attachment().textMessageId(), targetId);
        EXPECT_EQ(event->attachment().roomId(), generalId);
        EXPECT_EQ(event->attachment().fileName(), QStringLiteral("plan.pdf"));
    }
    // The loop took bob's one event. Sending once per room would give him a second, so time is
    // allowed for it to arrive before the queue is checked.
    EXPECT_TRUE(bob->receivesNothingWithin(300));
    EXPECT_FALSE(bob->hasQueued(csp::AttachmentChangedEvent::kType));
}

TEST_F(AttachmentMoveTest, AMoveWithinTheRoomKeepsTheRoom)
{
    // The target is bob's message while alice moves the attachment, so the mover need not have
    // written the target.
    const qint64 targetId = createMessage(*bob, designId);
    ASSERT_GT(targetId, 0);
    drainEvents();
    const auto response = move(*alice, attachmentId, targetId);
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->error().hasError());
    EXPECT_EQ(storedPlace(), (std::pair{targetId, designId}));
    const auto event = bob->waitFor<csp::AttachmentChangedEvent>();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->attachment().textMessageId(), targetId);
    // carol is not in Design, so a move inside it must not reach her.
    EXPECT_FALSE(carol->hasQueued(csp::AttachmentChangedEvent::kType));
}

TEST_F(AttachmentMoveTest, RefusedMovesChangeNothingAndAnnounceNothing)
{
    const qint64 generalMessageId = createMessage(*bob, generalId);
    // carol has to post this one, as alice and bob are not in Operations.
    const qint64 operationsMessageId = createMessage(*carol, operationsId);
    ASSERT_GT(generalMessageId, 0);
    ASSERT_GT(operationsMessageId, 0);

    struct Case
    {
        const char *name;
        ProtocolClient *client;
        qint64 attachment;
        qint64 target;
    };
    // bob is in both rooms, so only authorship stops him; carol can see the target's room but not
    // Design; alice owns the attachment but is outside Operations.
    const Case cases[] = {
        {"not the author of the attachment's message", bob.get(), attachmentId, generalMessageId},
        {"not a member of the attachment's room", carol.get(), attachmentId, generalMessageId},
        {"target in a room the mover is not in", alice.get(), attachmentId, operationsMessageId},
        {"unknown attachment", alice.get(), attachmentId + 1000, generalMessageId},
        {"unknown target", alice.get(), attachmentId, generalMessageId + 1000},
        {"null request", alice.get(), 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Draining inside the loop gives each case empty queues; the first pass also clears the
        // announcements of the two messages above.
        drainEvents();
        const auto response = move(*c.client, c.attachment, c.target);
        ASSERT_TRUE(response);
        EXPECT_TRUE(response->error().hasError());
        // The expected place is the same for every case, since a refused move leaves the
        // attachment where the next case needs it.
        EXPECT_EQ(storedPlace(), (std::pair{sourceMessageId, designId}));
        for (ProtocolClient *client : {alice.get(), bob.get(), carol.get()})
            EXPECT_FALSE(client->hasQueued(csp::AttachmentChangedEvent::kType));
    }
}

TEST_F(AttachmentMoveTest, AMoveIntoItsOwnMessageIsAnsweredWithoutAChange)
{
    drainEvents();
    const auto response = move(*alice, attachmentId, sourceMessageId);
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->error().hasError());
    EXPECT_EQ(storedPlace(), (std::pair{sourceMessageId, designId}));
    // bob is in Design and would hear of a change, so his silence shows that none was announced.
    EXPECT_TRUE(bob->receivesNothingWithin(200));
}

} // namespace
