// The disk waits of a widget application's database happen off the thread that writes it:
// its commits neither sync the log nor copy it back, and what goes wrong there is heard.
#include "../fixtures/RecordingVfs.h"
#include "../fixtures/StorageTestKit.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"

#include <QApplication>
#include <QFileInfo>
#include <QThread>

#include <memory>

using namespace storage_test;

namespace {

class LogSyncTest : public StorageTest
{
protected:
    void SetUp() override
    {
        ASSERT_NE(qobject_cast<QApplication *>(QCoreApplication::instance()), nullptr);
        StorageTest::SetUp();
        // The recording VFS sees the connections opened from here on.
        close();
        m_vfs = std::make_unique<RecordingVfs>();
        open();
        // The worker begins the log the last close removed.
        m_storage->waitUntilLogIdle();
        m_vfs->reset();
    }

    void TearDown() override
    {
        close();
        m_vfs.reset();
    }

    // A turn of messages whose texts fill pages of their own, then its commit.
    void writeTurn(int messageCount)
    {
        for (int i = 0; i < messageCount; ++i) {
            ++m_lastId;
            m_storage->textMessageDao()->insertTextMessage(
                TextMessage(m_lastId, 1, 1, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                            QString(3000, QLatin1Char('a' + m_lastId % 26)), TextMessageProperties(), m_lastId,
                            m_lastId));
        }
        nextTurn();
    }

    void addAuthorAndRoom()
    {
        m_storage->userDao()->insertOrReplaceUser(user(1));
        m_storage->roomDao()->insertOrReplaceRoom(room(1));
        nextTurn();
    }

    std::unique_ptr<RecordingVfs> m_vfs;
    qint64 m_lastId = 0;
};

TEST_F(LogSyncTest, CommitsNeitherSyncTheLogNorCopyItBackOnTheWritingThread)
{
    addAuthorAndRoom();
    // Enough pages for the log to be copied back once it is quiet.
    for (int turn = 0; turn < 30; ++turn)
        writeTurn(50);
    m_storage->waitUntilLogIdle();
    EXPECT_GT(m_vfs->counts(RecordingVfs::Kind::Log).syncsElsewhere, 0);
    EXPECT_GT(m_vfs->counts(RecordingVfs::Kind::Database).syncsElsewhere, 0);

    // The log begun afresh after the copy costs the writer no sync of its header either.
    writeTurn(5);
    m_storage->waitUntilLogIdle();
    for (const RecordingVfs::Kind kind : {RecordingVfs::Kind::Log, RecordingVfs::Kind::Database}) {
        SCOPED_TRACE(int(kind));
        EXPECT_EQ(m_vfs->counts(kind).syncsHere, 0);
    }
    EXPECT_EQ(m_vfs->counts(RecordingVfs::Kind::Database).writesHere, 0);
    EXPECT_GT(m_vfs->counts(RecordingVfs::Kind::Database).writesElsewhere, 0);

    // Everything committed is in the file, and reads back after a restart.
    EXPECT_EQ(inspector().count(QStringLiteral("TEXT_MESSAGE")), m_lastId);
    reopen();
    EXPECT_EQ(m_storage->textMessageDao()->textMessageCount(), m_lastId);
}

TEST_F(LogSyncTest, ALogThatCannotBeSyncedIsHeardOnTheStoragesThread)
{
    addAuthorAndRoom();
    m_storage->waitUntilLogIdle();
    QStringList failures;
    QThread *heardOn = nullptr;
    m_storage->setFailureHandler([&](const QString &errorText) {
        failures.append(errorText);
        heardOn = QThread::currentThread();
    });
    testkit::LogCapture log;
    m_vfs->setLogSyncsFail(true);
    writeTurn(1);
    ASSERT_TRUE(testkit::waitUntil([&] { return !failures.isEmpty(); }));
    EXPECT_EQ(heardOn, QThread::currentThread());
    EXPECT_TRUE(failures.first().contains(QStringLiteral("syncing the log of ") + m_path)) << failures.first().toStdString();
    EXPECT_TRUE(log.anyContains(QStringLiteral("Could not sync the database's log to the disk:")));

    // Once the disk takes syncs again, nothing more is reported.
    m_vfs->setLogSyncsFail(false);
    writeTurn(1);
    m_storage->waitUntilLogIdle();
    QCoreApplication::processEvents();
    EXPECT_EQ(failures.size(), 1);
    m_storage->setFailureHandler(nullptr);
}

// Quitting while the worker copies the log back on a slow disk and commits are still to be
// synced: the close waits for the worker, and everything committed is in the file itself.
TEST_F(LogSyncTest, ClosingWhileTheWorkerIsBusyLosesNothing)
{
    addAuthorAndRoom();
    m_vfs->setSyncDelayElsewhere(std::chrono::milliseconds(200));
    // Enough pages for the log to be copied back once it is quiet; the copy ends with a
    // sync of the database file.
    for (int turn = 0; turn < 30; ++turn)
        writeTurn(50);
    ASSERT_TRUE(testkit::waitUntil([&] { return m_vfs->counts(RecordingVfs::Kind::Database).syncsElsewhere > 0; }));
    // Commits during the copy, the last of them not yet synced when the storage goes.
    for (int turn = 0; turn < 3; ++turn)
        writeTurn(50);
    testkit::LogCapture log;
    close();
    EXPECT_FALSE(log.anyContains(QStringLiteral("Could not")));
    m_vfs->setSyncDelayElsewhere(std::chrono::milliseconds(0));

    // The close copied the whole log back.
    const QFileInfo logFile(m_path + QStringLiteral("-wal"));
    EXPECT_TRUE(!logFile.exists() || logFile.size() == 0) << logFile.size();
    {
        const ReadOnlyConnection db = inspector();
        EXPECT_EQ(db.value(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        EXPECT_EQ(db.count(QStringLiteral("TEXT_MESSAGE")), m_lastId);
    }
    open();
    EXPECT_EQ(m_storage->textMessageDao()->textMessageCount(), m_lastId);
    EXPECT_EQ(m_storage->textMessageDao()->findTextMessageByTextMessageId(m_lastId).textMessageId(), m_lastId);
}

} // namespace
