// A writer killed with SIGKILL in the middle of a write burst leaves a database that
// opens, passes the integrity check and holds every batch it reported committed, whatever
// the thread that copies its log back was doing.
#include "../fixtures/StorageTestKit.h"

#include "impl/WriteAheadLogWorker.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <functional>

#include <signal.h>

using namespace storage_test;

namespace {

// Runs the writer until it has reported at least `batches` commits and `isTime` holds
// after one of them, then kills it; returns what it reported committed last.
qint64 killWriterWhen(const QString &path, int textLength, int batches, const std::function<bool()> &isTime)
{
    QProcess writer;
    writer.start(QStringLiteral(OMBRIX_WRITE_BURST), {path, QString::number(textLength)});
    if (!writer.waitForStarted(30000))
        return -1;
    qint64 committed = -1;
    int seen = 0;
    bool isDue = false;
    QByteArray pending;
    while (!isDue && writer.waitForReadyRead(30000)) {
        pending += writer.readAllStandardOutput();
        int newline;
        while ((newline = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(newline);
            pending.remove(0, newline + 1);
            if (line.startsWith("committed ")) {
                committed = line.mid(10).toLongLong();
                ++seen;
                isDue = isDue || (seen >= batches && isTime());
            }
        }
    }
    // A writer that ended by itself has no process id left: kill(0) would hit this group.
    if (writer.state() != QProcess::NotRunning && writer.processId() > 0)
        ::kill(pid_t(writer.processId()), SIGKILL);
    writer.waitForFinished(30000);
    return isDue ? committed : -1;
}

// The log's checkpoint sequence number and first salt, which change whenever the log
// begins afresh; empty while it has no header.
QByteArray logGeneration(const QString &path)
{
    QFile log(path + QStringLiteral("-wal"));
    if (!log.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray header = log.read(32);
    return header.size() == 32 ? header.mid(12, 8) : QByteArray();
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
    // Long texts fill the log fast enough for it to be copied back while commits go on.
    constexpr int LongText = 8000;
    qint64 databaseSizeAtStart = 0;
    QByteArray firstLogGeneration;
    const auto databaseSize = [&] { return QFileInfo(m_path).size(); };
    const struct
    {
        const char *name;
        int textLength;
        int batches;
        std::function<bool()> isTime;
    } cases[] = {
        {"early", 400, 5, [] { return true; }},
        {"later", 400, 40, [] { return true; }},
        {"again", 400, 15, [] { return true; }},
        {"while the log is copied back", LongText, 1,
         [&] { return databaseSize() > databaseSizeAtStart + 4 * 1024 * 1024; }},
        {"after the log began afresh", LongText, 1,
         [&] {
             const QByteArray generation = logGeneration(m_path);
             if (firstLogGeneration.isEmpty())
                 firstLogGeneration = generation;
             return !generation.isEmpty() && generation != firstLogGeneration;
         }},
    };
    for (const auto &killCase : cases) {
        SCOPED_TRACE(killCase.name);
        databaseSizeAtStart = databaseSize();
        firstLogGeneration.clear();
        const qint64 committed = killWriterWhen(m_path, killCase.textLength, killCase.batches, killCase.isTime);
        ASSERT_GT(committed, 0);
        // However fast the writer, the log stays bounded: a copy of it at most beyond its
        // limit (pages of 4 KiB and their frame headers).
        EXPECT_LE(QFileInfo(m_path + QStringLiteral("-wal")).size(),
                  qint64(3) * storage_impl::WriteAheadLogWorker::MaxLogFrameCount * (4096 + 24));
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
