// A full disk at the client while another user posts: what the local database could not
// store is fetched again once there is space, and the model says when it is whole again.
#include "testkit/ClientProfile.h"

#include "Controller.h"
#include "Engine.h"
#include "Model.h"
#include "ModelEvent.h"
#include "Network.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "UserToRoomRelationEngine.h"
#include "impl/StorageRecovery.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FileSizeLimit.h"
#include "testkit/LogCapture.h"
#include "testkit/ManualGreenTimerClock.h"
#include "testkit/ProtocolClient.h"
#include "testkit/ServerProcess.h"

#include "core/Request.h"
#include "text_message/create/CreateTextMessageRequest.h"
#include "text_message/create/CreateTextMessageResponse.h"
#include "text_message/create/TextMessageCreatedEvent.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace csp = client_server_protocol;
using controller_impl::StorageRecovery;

namespace {

// How many of the messages the database file holds, read through a connection of its own.
int storedCount(const QString &databaseFile, const QList<qint64> &textMessageIds)
{
    // A result of -1 marks a file that could not be opened. It matches neither the 0 nor the 50
    // expected below, so an unreadable database cannot pass as an empty one.
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(databaseFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and that handle must be
        // closed too; closing a null one does nothing.
        sqlite3_close(db);
        return -1;
    }
    int count = 0;
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM TEXT_MESSAGE WHERE TEXT_MESSAGE_ID = ?", -1, &statement, nullptr);
    for (qint64 id : textMessageIds) {
        // A statement that has been stepped must be reset before a new value can be bound to it,
        // otherwise the bind is refused and the previous id stays in place.
        sqlite3_reset(statement);
        sqlite3_bind_int64(statement, 1, id);
        if (sqlite3_step(statement) == SQLITE_ROW)
            count += sqlite3_column_int(statement, 0);
    }
    // The statement goes before the connection, because sqlite3_close refuses to close while a
    // statement is still open.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return count;
}

// Counts the ids that the client's own engine can find, as opposed to what the file holds. The
// test compares both counts so that memory and disk cannot drift apart unnoticed.
int locallyKnown(Engine *engine, const QList<qint64> &textMessageIds)
{
    int count = 0;
    for (qint64 id : textMessageIds)
        count += engine->textMessageEngine()->findTextMessageByTextMessageId(id).isNull() ? 0 : 1;
    return count;
}

TEST(StorageRecoveryTest, MessagesAFullDiskLostAreFetchedOnceSpaceReturnsAndTheModelSaysSo)
{
    // Declared before the client so that it exists when the client's timers are created and
    // outlives them. Retry pauses then elapse only through advance().
    testkit::ManualGreenTimerClock clock;
    // The server in a process of its own: the file size cap is this process's.
    testkit::ServerProcess server;
    ASSERT_TRUE(server.start()) << server.standardOutput().toStdString();
    server.trustInThisProcess();
    const QString password = server.printedPassword();
    testkit::ClientProfile bob(HostPort(server.host(), server.port()), QStringLiteral("bob"), password);
    QStringList storageEvents;
    // Connected before the login so that no storage event of the session is missed. The list keeps
    // the order of events, which the checks on the last entry and on the number of recoveries rely
    // on.
    QObject::connect(bob.model(), &Model::modelEvent, bob.model(), [&](const ModelEvent &event) {
        if (event.type() == ModelEventType::StorageFailed || event.type() == ModelEventType::StorageRecovered)
            storageEvents.append(event.type().name());
    });
    // Counted at the network, so it tells that a message reached the client whether or not it
    // could be stored.
    int createdEvents = 0;
    QObject::connect(bob.network(), &Network::networkMessage, bob.model(), [&](const csp::NetworkMessage &message) {
        if (message.type() == csp::NetworkMessageType::TextMessageCreatedEvent)
            ++createdEvents;
    });
    ASSERT_TRUE(bob.loginAndWaitForFirstSync());
    const qint64 bobId = bob.network()->myUserId();

    testkit::ProtocolClient alice({server.caCertificate()});
    ASSERT_TRUE(alice.connectToServer(server.host(), server.port()));
    const auto login = alice.login(QStringLiteral("alice"), password);
    ASSERT_TRUE(login && login->status().value() == LoginResponseStatus::Success);
    const qint64 aliceId = login->userId();
    // Looks for a room that both users belong to: each of alice's relations is checked for a
    // matching one of bob's. With several shared rooms the last one wins, and -1 means none was
    // found.
    qint64 roomId = -1;
    const UserToRoomRelationSet relations = bob.engine()->userToRoomRelationEngine()->allUserToRoomRelations();
    for (const UserToRoomRelation &relation : relations.list()) {
        if (relation.userId() == aliceId
            && !bob.engine()->userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(bobId, relation.roomId()).isNull())
            roomId = relation.roomId();
    }
    ASSERT_NE(roomId, -1) << "a room of alice and bob";

    QList<qint64> posted;
    {
        testkit::LogCapture log;
        // The cap starts only after bob's first synchronisation, so the login could still write
        // its data. It ends with this block, which is how space returns.
        testkit::FileSizeLimit full(0);
        ASSERT_TRUE(full.isActive());
        for (int i = 0; i < 50; ++i) {
            alice.send(csp::CreateTextMessageRequest(csp::Request::nextRequestId(), roomId, 0,
                                                     TextMessageType::Regular, TextMarkupType::TextPlain,
                                                     QStringLiteral("while the disk is full %1").arg(i), QByteArray()));
            // Waiting for each answer yields the id the server gave the message. These ids are
            // what the engine and the file are later asked for.
            const auto response = alice.waitFor<csp::CreateTextMessageResponse>();
            ASSERT_TRUE(response);
            posted.append(response->createdTextMessageId());
        }
        ASSERT_TRUE(testkit::waitUntil([&] { return createdEvents >= 50; }));
        testkit::processEventsFor(50); // the turns that store them end
        EXPECT_TRUE(storageEvents.contains(QStringLiteral("StorageFailedModelEvent")));
        EXPECT_TRUE(bob.model()->isLocalCopyIncomplete());
        // Nothing claims what the file does not hold.
        EXPECT_EQ(locallyKnown(bob.engine(), posted), 0);
        EXPECT_EQ(storedCount(bob.databaseFilePath(), posted), 0);
        // Retries wait for their pause; none runs while the disk is full here.
        clock.advance(StorageRecovery::RetryDelaysMs[0] / 2);
        EXPECT_FALSE(bob.controller()->syncProgressInfo().isInProgress());
    }
    // Space is back. The next retry runs the login's synchronisation, which fills the gap.
    EXPECT_FALSE(storageEvents.contains(QStringLiteral("StorageRecoveredModelEvent")));
    // With the half pause from above the clock is now 1.5 first pauses on. The full step alone
    // already covers a first pause that began as late as the end of the block.
    clock.advance(StorageRecovery::RetryDelaysMs[0]);
    ASSERT_TRUE(testkit::waitUntil([&] { return !bob.model()->isLocalCopyIncomplete(); }, 60000));
    EXPECT_EQ(storageEvents.last(), QStringLiteral("StorageRecoveredModelEvent"));
    // Exactly one recovery is announced, and the check before it makes it the last storage event,
    // so no failure follows it.
    EXPECT_EQ(storageEvents.count(QStringLiteral("StorageRecoveredModelEvent")), 1);
    EXPECT_EQ(locallyKnown(bob.engine(), posted), 50);
    // Lets pending event loop turns finish before the file is read through the separate
    // connection.
    testkit::processEventsFor(50);
    EXPECT_EQ(storedCount(bob.databaseFilePath(), posted), 50);
}

} // namespace
