// A writer killed with SIGKILL in the middle of a write burst leaves a database that
// opens, passes the integrity check and holds every batch it reported committed.
#include "../fixtures/StorageTestKit.h"

#include <QProcess>

#include <signal.h>

using namespace storage_test;

namespace {

// Runs the writer until it has reported at least `batches` commits, then kills it.
qint64 killWriterAfter(const QString &path, int batches)
{
    QProcess writer;
    writer.start(QStringLiteral(OMBRIX_WRITE_BURST), {path});
    if (!writer.waitForStarted(30000))
        return -1;
    qint64 committed = -1;
    int seen = 0;
    QByteArray pending;
    while (seen < batches && writer.waitForReadyRead(30000)) {
        pending += writer.readAllStandardOutput();
        int newline;
        while ((newline = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(newline);
            pending.remove(0, newline + 1);
            if (line.startsWith("committed ")) {
                committed = line.mid(10).toLongLong();
                ++seen;
            }
        }
    }
    ::kill(pid_t(writer.processId()), SIGKILL);
    writer.waitForFinished(30000);
    return seen >= batches ? committed : -1;
}

class KilledWriterTest : public StorageTest
{
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        close();
    }
};

TEST_F(KilledWriterTest, TheDatabaseSurvivesAndKeepsWhatWasCommitted)
{
    for (int batches : {5, 40, 15}) {
        SCOPED_TRACE(batches);
        const qint64 committed = killWriterAfter(m_path, batches);
        ASSERT_GT(committed, 0);
        {
            const ReadOnlyConnection db = inspector();
            EXPECT_EQ(db.value(QStringLiteral("PRAGMA integrity_check")), "ok");
            EXPECT_GE(db.count(QStringLiteral("TEXT_MESSAGE")), committed);
        }
        open();
        EXPECT_GE(m_storage->textMessageDao()->textMessageCount(), committed);
        EXPECT_EQ(m_storage->textMessageDao()->findTextMessageByTextMessageId(committed).textMessageId(), committed);
        close();
    }
}

} // namespace
