/*
 * Checks reading, hashing, writing, opening and removing files through FileUtil, mostly in a
 * temporary folder and partly on Linux paths such as /proc and /dev/full. Success is judged by
 * comparing bytes, failure by the return value, the log and an output variable that must keep its
 * old value. For that reason output variables are often filled with a marker before the call.
 * Several write tests read their result back with FileUtil::readAll, so they depend on reading to
 * work.
 */
#include "misc/FileUtil.h"
#include "testkit/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QResource>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class FileUtilTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // The file closes when the helper returns, which flushes its buffer before the test reads the
    // content back.
    void write(const QString &name, const QByteArray &content) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(content), content.size());
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(FileUtilTest, ReadAllWholeFileAcrossChunks)
{
    // Larger than the 1 MiB read buffer, with every byte value.
    QByteArray content;
    // The length is two full buffers and a rest of 17 bytes. As 7 and 256 share no factor, 256
    // steps in a row give each byte value once, zero included.
    for (int i = 0; i < 1048576 * 2 + 17; ++i)
        content.append(char(i * 7));
    write(QStringLiteral("big.bin"), content);

    // The old content must be replaced, not appended to.
    QByteArray read = "old";
    ASSERT_TRUE(FileUtil::readAll(path(QStringLiteral("big.bin")), &read));
    EXPECT_EQ(read, content);

    write(QStringLiteral("empty"), QByteArray());
    // For an empty file the marker must go as well; success with "old" still in place would be
    // wrong.
    read = "old";
    ASSERT_TRUE(FileUtil::readAll(path(QStringLiteral("empty")), &read));
    EXPECT_TRUE(read.isEmpty());
}

TEST_F(FileUtilTest, ReadAllFailuresLeaveOutputAndLog)
{
    const QString missing = path(QStringLiteral("missing"));
    testkit::LogCapture log;
    QByteArray read = "untouched";
    EXPECT_FALSE(FileUtil::readAll(missing, &read));
    EXPECT_EQ(read, QByteArray("untouched"));
    EXPECT_TRUE(log.contains(QStringLiteral("File does not exist: \"%1\" .").arg(missing)));

    // A folder exists but cannot be read as a file.
    log.clear();
    // Opening fails here after the existence check has passed, so this takes a different path from
    // the missing file and must log a critical message.
    EXPECT_FALSE(FileUtil::readAll(m_dir.path(), &read));
    EXPECT_EQ(read, QByteArray("untouched"));
    EXPECT_FALSE(log.messages(QtCriticalMsg).isEmpty());
}

TEST_F(FileUtilTest, ReadAllOfAProcFile)
{
    // Files of size 0 that still have content.
    QByteArray read;
    // A reader that sized its buffer by the reported file size would return nothing; it has to
    // read until the end of the data.
    ASSERT_TRUE(FileUtil::readAll(QStringLiteral("/proc/self/status"), &read));
    EXPECT_TRUE(read.contains("Name:"));
}

// The hash starts at 0 and becomes hash * 31 + byte for each byte, with bytes taken as signed.
TEST_F(FileUtilTest, Int64HashCode)
{
    struct Case
    {
        QByteArray content;
        qint64 hash;
    };
    // "ab" gives 97 * 31 + 98 = 3105. The bytes 0xFF and 0x80 count as -1 and -128, which shows
    // that they are signed; unsigned they would give 255 and 128.
    const Case cases[] = {
        {QByteArray(), 0},
        {QByteArray(1, '\xFF'), -1},
        {QByteArray("ab"), 97 * 31 + 98},
        {QByteArray("\x80", 1), -128},
    };
    for (const Case &c : cases) {
        write(QStringLiteral("h"), c.content);
        // The marker proves that the 0 for an empty file is really written.
        qint64 hash = 12345;
        ASSERT_TRUE(FileUtil::int64HashCode(path(QStringLiteral("h")), &hash));
        EXPECT_EQ(hash, c.hash);
    }

    // Wraps at 64 bits like Java's long arithmetic; compare with an in-memory fold.
    QByteArray big(3 * 1048576 + 5, '\0');
    for (int i = 0; i < big.size(); ++i)
        big[i] = char(i * 131 + 7);
    write(QStringLiteral("big"), big);
    quint64 expected = 0;
    // qint8 fixes the sign where plain char is unsigned, and the step through qint64 extends it to
    // 64 bits. The sum itself is unsigned because signed overflow is undefined in C++.
    for (const char c : std::as_const(big))
        expected = expected * 31u + quint64(qint64(qint8(c)));
    qint64 hash = 0;
    ASSERT_TRUE(FileUtil::int64HashCode(path(QStringLiteral("big")), &hash));
    EXPECT_EQ(hash, qint64(expected));

    testkit::LogCapture log;
    hash = 77;
    EXPECT_FALSE(FileUtil::int64HashCode(path(QStringLiteral("nope")), &hash));
    EXPECT_EQ(hash, 77);
}

TEST_F(FileUtilTest, WriteAllCreatesTruncatesAndFails)
{
    const QString file = path(QStringLiteral("out.txt"));
    ASSERT_TRUE(FileUtil::writeAll(file, QByteArray("a long first content")));
    // Without truncation the tail of the longer first text would remain behind "short".
    ASSERT_TRUE(FileUtil::writeAll(file, QByteArray("short")));
    QByteArray read;
    ASSERT_TRUE(FileUtil::readAll(file, &read));
    EXPECT_EQ(read, QByteArray("short"));

    // Writing nothing must still empty the file.
    ASSERT_TRUE(FileUtil::writeAll(file, QByteArray()));
    EXPECT_EQ(QFileInfo(file).size(), 0);

    const char raw[] = {'x', '\0', 'y', 'z'};
    // Three of the four bytes are written, one of them zero, so the length counts and not a
    // terminator. A negative length is refused.
    ASSERT_TRUE(FileUtil::writeAll(file, raw, 3));
    ASSERT_TRUE(FileUtil::readAll(file, &read));
    EXPECT_EQ(read, QByteArray("x\0y", 3));
    EXPECT_FALSE(FileUtil::writeAll(file, raw, -1));

    testkit::LogCapture log;
    // Parent folders are not created on the way.
    EXPECT_FALSE(FileUtil::writeAll(path(QStringLiteral("no/such/folder/f")), QByteArray("x")));
    EXPECT_TRUE(log.anyContains(QStringLiteral("Failed to open File: ")));
}

TEST_F(FileUtilTest, WriteAllReportsAFullDisk)
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    testkit::LogCapture log;
    // /dev/full can be opened but refuses data. 100 bytes can rest in the buffer of QFile, so the
    // error may show only when they are flushed, and must still be reported.
    EXPECT_FALSE(FileUtil::writeAll(QStringLiteral("/dev/full"), QByteArray(100, 'x')));
    EXPECT_TRUE(log.contains(QStringLiteral("Error write to File: \"/dev/full\"")));
}

TEST_F(FileUtilTest, WriteAllOfAResource)
{
    // The resource compiler compresses this repetitive text; the file gets the plain bytes.
    const QResource resource(QStringLiteral(":/file_util_test/repetitive.txt"));
    ASSERT_TRUE(resource.isValid());
    // If the text were stored uncompressed, this test would not exercise unpacking.
    ASSERT_NE(resource.compressionAlgorithm(), QResource::NoCompression);
    const QString file = path(QStringLiteral("from-resource.txt"));
    ASSERT_TRUE(FileUtil::writeAll(file, resource));
    QByteArray written;
    ASSERT_TRUE(FileUtil::readAll(file, &written));
    // QFile unpacks resources while reading and so supplies the reference content.
    QFile original(QStringLiteral(":/file_util_test/repetitive.txt"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(written, original.readAll());
    EXPECT_TRUE(written.startsWith("Every line of this file is the same"));
    EXPECT_EQ(written.size(), resource.uncompressedSize());
}

TEST_F(FileUtilTest, OpenAndRemove)
{
    const QString file = path(QStringLiteral("f"));
    // Without a parent the returned object belongs to the caller, hence the unique_ptr.
    std::unique_ptr<QFile> opened(FileUtil::open(file, QIODevice::WriteOnly));
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->isOpen());
    // Closes the file and deletes it on disk, but the QFile object stays with its owner.
    EXPECT_TRUE(FileUtil::remove(opened.get()));
    EXPECT_FALSE(opened->isOpen());
    EXPECT_FALSE(QFileInfo::exists(file));

    testkit::LogCapture log;
    EXPECT_EQ(FileUtil::open(path(QStringLiteral("missing")), QIODevice::ReadOnly), nullptr);
    EXPECT_TRUE(log.anyContains(QStringLiteral("Failed to open File: ")));

    QObject parent;
    // The parent deletes this object at the end of the test, so it must not go into a unique_ptr
    // too.
    QFile *owned = FileUtil::open(file, QIODevice::WriteOnly, &parent);
    ASSERT_TRUE(owned);
    EXPECT_EQ(owned->parent(), &parent);

    EXPECT_TRUE(FileUtil::remove(file));
    EXPECT_FALSE(FileUtil::remove(file));
    EXPECT_FALSE(FileUtil::remove(QString()));
    // The cast picks the QFile overload; a bare nullptr could also mean a string.
    EXPECT_FALSE(FileUtil::remove(static_cast<QFile *>(nullptr)));

    // A file without a name falls back to its "filePathNameProperty".
    write(QStringLiteral("g"), "x");
    QFile unnamed;
    unnamed.setProperty("filePathNameProperty", path(QStringLiteral("g")));
    EXPECT_TRUE(FileUtil::remove(&unnamed));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("g"))));
}

TEST(FileUtilMobileTest, InertHelpers)
{
    // Even a genuine content address is answered with false on the platform of these tests.
    EXPECT_FALSE(FileUtil::containsAndroidContentSchema(QStringLiteral("content://x/y")));
    EXPECT_EQ(FileUtil::toAndroidCompatibleUri(QStringLiteral("file:///tmp/a b/ü.txt")),
              QStringLiteral("file:///tmp/a%20b/%C3%BC.txt"));

    using M = QIODevice;
    // ReadWrite includes the WriteOnly bit, so it has to be recognised first; with it, Append
    // changes nothing. For WriteOnly, Append and Truncate each add a letter.
    EXPECT_EQ(FileUtil::openModeToAndroidMode(M::ReadWrite | M::Truncate), QStringLiteral("rwt"));
    EXPECT_EQ(FileUtil::openModeToAndroidMode(M::ReadWrite), QStringLiteral("rw"));
    EXPECT_EQ(FileUtil::openModeToAndroidMode(M::ReadWrite | M::Append), QStringLiteral("rw"));
    EXPECT_EQ(FileUtil::openModeToAndroidMode(M::WriteOnly | M::Append), QStringLiteral("wa"));
    EXPECT_EQ(FileUtil::openModeToAndroidMode(M::WriteOnly | M::Truncate), QStringLiteral("wt"));
    EXPECT_EQ(FileUtil::openModeToAndroidMode(M::WriteOnly), QStringLiteral("w"));
    EXPECT_EQ(FileUtil::openModeToAndroidMode(M::ReadOnly), QStringLiteral("r"));
    EXPECT_TRUE(FileUtil::openModeToAndroidMode(M::NotOpen).isNull());
}
