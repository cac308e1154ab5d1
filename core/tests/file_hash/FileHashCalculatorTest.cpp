/*
 * Checks that FileHashCalculator delivers the SHA-1 of a file, reports open and read errors as
 * text, and stops when it is deleted. Most tests go through one helper, which connects the
 * signals, starts the calculator and runs the event loop until the result has arrived and the
 * object is gone. The tests for a repeated start and for cancellation handle the calculator
 * themselves, as they call it twice or delete it early. The work happens on the global thread
 * pool, so they wait for the pool before they check that nothing more came.
 */
#include "file_hash_calculator/FileHashCalculator.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QPointer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <optional>

namespace {

struct Outcome
{
    QByteArray result;
    QString errorString;
};

// What one run left behind. An empty finished means the signal never came, which differs from a
// signal with an empty result, as errors give. The flag deleted is true only if the signal came
// and the calculator was gone within the wait, so tests assert it before they use finished.
struct HashRun
{
    std::optional<Outcome> finished;
    QList<QPair<qint64, qint64>> progress;
    bool deleted = false;
};

// Starts a calculator and runs the event loop until it has finished and deleted itself.
HashRun hash(const QString &path)
{
    HashRun run;
    auto *calculator = new FileHashCalculator(path, nullptr);
    QObject::connect(calculator, &FileHashCalculator::progress,
                     [&run](const qint64 &done, const qint64 &total) { run.progress.append({done, total}); });
    QObject::connect(calculator, &FileHashCalculator::finished,
                     [&run](const QByteArray &result, const QString &errorString) {
                         run.finished = Outcome{result, errorString};
                     });
    // The calculator deletes itself, so the raw pointer may dangle after the start; the guard
    // turns null instead.
    QPointer<FileHashCalculator> guard(calculator);
    calculator->startAndDeleteWhenFinished();
    run.deleted = testkit::waitUntil([&] { return run.finished.has_value() && !guard; }, 60000);
    return run;
}

// Returns the path, or a null string if the file could not be opened or was written short. The
// file is closed on return, so buffered content is on disk before a calculator opens it.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return path;
}

QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator generator(42);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(generator.generate() & 0xFF);
    return bytes;
}

} // namespace

TEST(FileHashCalculatorTest, DigestsEqualSha1OfTheContent)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case
    {
        const char *name;
        QByteArray content;
    };
    // The sizes sit around the 10485760-byte chunk: the 3145735 bytes of "few-mib" fit into one
    // read, while "chunks" has 20983865 bytes and leaves 12345 for the third.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"small", QByteArray("abc")},
        {"few-mib", randomBytes(3 * 1024 * 1024 + 7)},
        // Three reads: two whole chunks of 10 MiB and a part.
        {"chunks", randomBytes(2 * 10485760 + 12345)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeFile(dir, QString::fromLatin1(c.name), c.content);
        ASSERT_FALSE(path.isEmpty());
        const HashRun run = hash(path);
        ASSERT_TRUE(run.deleted);
        EXPECT_EQ(run.finished->result, QCryptographicHash::hash(c.content, QCryptographicHash::Sha1));
        // The digest is raw bytes; as hex text it would have 40 characters.
        EXPECT_EQ(run.finished->result.size(), 20);
        EXPECT_EQ(run.finished->errorString, QString());
        // Progress stays strictly between 0 and the size, and completion is told by finished
        // alone. For "chunks", 10485760 and 20971520 are values that pass. The loop also passes if
        // no progress was reported.
        for (const auto &[done, total] : run.progress) {
            EXPECT_GT(done, 0);
            EXPECT_LT(done, total);
            EXPECT_EQ(total, c.content.size());
        }
        if (c.content.isEmpty()) {
            EXPECT_TRUE(run.progress.isEmpty());
        }
    }
}

TEST(FileHashCalculatorTest, MissingFileReportsTheOpenError)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing"));
    // Fails on the same path by itself, which supplies the system's error text for the expected
    // message.
    QFile probe(path);
    ASSERT_FALSE(probe.open(QIODevice::ReadOnly));

    const HashRun run = hash(path);
    ASSERT_TRUE(run.deleted);
    EXPECT_EQ(run.finished->result, QByteArray());
    EXPECT_EQ(run.finished->errorString,
              QStringLiteral("Cannot open file: ") + path + QStringLiteral("; ") + probe.errorString());
    EXPECT_TRUE(run.finished->errorString.endsWith(QStringLiteral("; No such file or directory")));
}

TEST(FileHashCalculatorTest, FileShorterThanItsSizeReportsTheReadError)
{
    // sysfs attributes claim a size of a page but hold a few bytes: the read comes back
    // empty before the size taken at the start is reached, as with a file that shrinks.
    const QString path = QStringLiteral("/sys/devices/system/cpu/online");
    QFile probe(path);
    // Skips where the attribute is absent or does not claim more bytes than it holds, since the
    // read error could not be provoked there.
    if (!probe.open(QIODevice::ReadOnly) || probe.size() <= probe.readAll().size())
        GTEST_SKIP() << "no sysfs attribute to read";
    // The probe is already at its end, so this read comes back empty as the calculator's will, and
    // leaves errorString() as the expected text.
    probe.read(1);

    const HashRun run = hash(path);
    ASSERT_TRUE(run.deleted);
    EXPECT_EQ(run.finished->result, QByteArray());
    EXPECT_EQ(run.finished->errorString,
              QStringLiteral("Cannot read file: ") + path + QStringLiteral("; ") + probe.errorString());
}

TEST(FileHashCalculatorTest, StartsOnlyOnce)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("f"), QByteArray("content"));
    testkit::LogCapture log;
    auto *calculator = new FileHashCalculator(path, nullptr);
    int finished = 0;
    QObject::connect(calculator, &FileHashCalculator::finished, [&] { ++finished; });
    QPointer<FileHashCalculator> guard(calculator);
    calculator->startAndDeleteWhenFinished();
    // The second call must do nothing but log the critical message.
    calculator->startAndDeleteWhenFinished();
    ASSERT_TRUE(testkit::waitUntil([&] { return !guard; }));
    // Waits for the pool and then for late events, so a second run would have had time to show up
    // before the count is checked.
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(10000));
    testkit::processEventsFor(50);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(log.messages(QtCriticalMsg),
              QStringList{QStringLiteral(
                  "This method can only be called once for a single instance of FileHashCalculator.")});
}

TEST(FileHashCalculatorTest, DeletingTheCalculatorCancelsTheTask)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    // Deleted before the pool could start the task: nothing is read, nothing emitted.
    {
        const QString path = writeFile(dir, QStringLiteral("small"), QByteArray("x"));
        auto *calculator = new FileHashCalculator(path, nullptr);
        calculator->startAndDeleteWhenFinished();
        // Whether or not a pool thread has picked up the task by now, it must end without its
        // calculator; waiting for the pool shows that it does.
        delete calculator;
        ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(10000));
    }

    // Deleted mid-way through a file far too large to hash within the test's time: a
    // sparse file of 1 TiB. The task stops at the next chunk.
    const QString path = dir.filePath(QStringLiteral("sparse"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Growing a file by resize leaves a hole that takes up hardly any disk space. File systems
        // that refuse such a size skip the rest of the test.
        if (!file.resize(qint64(1) << 40))
            GTEST_SKIP() << "no sparse files here";
    }
    auto *calculator = new FileHashCalculator(path, nullptr);
    QList<qint64> progress;
    bool finished = false;
    QObject::connect(calculator, &FileHashCalculator::progress,
                     [&](const qint64 &done, const qint64 &total) {
                         EXPECT_EQ(total, qint64(1) << 40);
                         progress.append(done);
                     });
    QObject::connect(calculator, &FileHashCalculator::finished, [&] { finished = true; });
    calculator->startAndDeleteWhenFinished();
    // The first progress value proves that the task is past at least one chunk, so the delete
    // below hits it in the middle of its work.
    ASSERT_TRUE(testkit::waitUntil([&] { return !progress.isEmpty(); }, 60000));
    delete calculator;
    // Hashing all 1099511627776 bytes within this minute would take about 18 GB per second, so a
    // pool that is done in time means the task stopped early.
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(60000));
    EXPECT_FALSE(finished);
    EXPECT_GT(progress.first(), 0);
    // Reads end on chunk borders here, so the first value is 10485760 or a multiple of it.
    EXPECT_EQ(progress.first() % 10485760, 0);
}
