/*
 * Tests how processor, memory and process data are read from the text files of a Linux /proc
 * folder. The value classes come first, then whole fetches, then the parsers on single texts. The
 * fetchers take the root folder as an argument, so most tests give them a temporary tree with
 * known content, and one test reads the real /proc. Log messages are captured because a file that
 * can't be read shows up there as well as in the result.
 */
#include "CpuInfo.h"
#include "OsInfo.h"
#include "RamInfo.h"
#include "impl/CpuInfoFetcher.h"
#include "impl/OsInfoFetcher.h"
#include "impl/RamInfoFetcher.h"

#include "testkit/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using system_info_kit_impl::CpuInfoFetcher;
using system_info_kit_impl::OsInfoFetcher;
using system_info_kit_impl::RamInfoFetcher;

namespace {

// Creates the missing parent folders first, so a test can name a deep path directly. If that
// fails, the open fails too and the result is false; a short write also gives false.
bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A literal with its inner NUL bytes.
template<size_t N>
QByteArray bytesOf(const char (&literal)[N])
{
    // N counts the closing NUL, which is left off. Without the explicit size, QByteArray would
    // stop at the first NUL inside the literal.
    return QByteArray(literal, qsizetype(N) - 1);
}

// Reads this process's own name the simple way, as a check on the fetcher: the first five
// characters are "Name:", and trimming removes the tab and the line feed. The result is empty if
// the file can't be opened.
QByteArray ownStatusName()
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readLine().mid(5).trimmed();
}

} // namespace

TEST(SystemInfoTest, ValuesAndDebugText)
{
    EXPECT_TRUE(CpuInfo().isNull());
    EXPECT_TRUE(OsInfo().isNull());
    EXPECT_TRUE(RamInfo().isNull());
    // A value built with arguments is not null, even when they are empty or zero. Null means that
    // nothing was fetched, so a null RamInfo also differs from one made of three zeros.
    EXPECT_FALSE(CpuInfo(QString(), false).isNull());
    EXPECT_FALSE(OsInfo(QString(), {}).isNull());
    EXPECT_EQ(CpuInfo(QStringLiteral("cpu"), false), CpuInfo(QStringLiteral("cpu"), false));
    EXPECT_NE(RamInfo(), RamInfo(0, 0, 0));

    EXPECT_EQ(RamInfo().toString(), QStringLiteral("RamInfo[Null]"));
    EXPECT_EQ(RamInfo(1024, 512, 4096).toString(),
              QStringLiteral("RamInfo[m_systemTotalRamInBytes=1024, m_systemFreeRamInBytes=512, "
                             "m_currentProcessRamUseInBytes=4096]"));
}

TEST(SystemInfoTest, FetchesFromTheRealProc)
{
    testkit::LogCapture log;

    const RamInfo ram = RamInfo::fetch();
    ASSERT_FALSE(ram.isNull());
    EXPECT_GT(ram.systemTotalRamInBytes(), 0);
    EXPECT_GT(ram.systemFreeRamInBytes(), 0);
    EXPECT_LE(ram.systemFreeRamInBytes(), ram.systemTotalRamInBytes());
    EXPECT_GT(ram.currentProcessRamUseInBytes(), 0);
    // The memory in use is counted in whole pages, so its size in bytes must be a multiple of the
    // page size.
    EXPECT_EQ(ram.currentProcessRamUseInBytes() % sysconf(_SC_PAGESIZE), 0);

    const OsInfo os = OsInfo::fetch();
    ASSERT_FALSE(os.isNull());
    EXPECT_EQ(os.osName(), QSysInfo::prettyProductName());
    // This process is running during the fetch, so its name must be in the list. The check needs a
    // test binary whose name has no colon or run of spaces, since the parser changes those.
    EXPECT_TRUE(os.processNames().contains(QString::fromUtf8(ownStatusName())));

    const CpuInfo cpu = CpuInfo::fetch();
    ASSERT_FALSE(cpu.isNull());
    EXPECT_FALSE(cpu.isProcessBinaryTranslated());
    QFile cpuInfo(QStringLiteral("/proc/cpuinfo"));
    ASSERT_TRUE(cpuInfo.open(QIODevice::ReadOnly | QIODevice::Text));
    const QList<QByteArray> lines = cpuInfo.readAll().split('\n');
    // The fifth line holds the model name on some machines only; with another layout the name is
    // not compared.
    if (lines.size() > 4 && lines[4].startsWith("model name")) {
        // Skips the colon and the one space behind it.
        EXPECT_EQ(cpu.cpuName(), QString::fromUtf8(lines[4].mid(lines[4].indexOf(':') + 2)));
    }

    // Processes that end while the list is read may log; nothing else does.
    for (const QString &message : log.messages())
        EXPECT_TRUE(message.startsWith(QStringLiteral("Error open /proc/"))) << qPrintable(message);
}

TEST(SystemInfoTest, FetchesFromAProcTree)
{
    QTemporaryDir proc;
    ASSERT_TRUE(proc.isValid());
    const QString root = proc.path();
    ASSERT_TRUE(writeFile(root + "/cpuinfo",
                          "processor\t: 0\nvendor_id\t: AuthenticAMD\ncpu family\t: 25\n"
                          "model\t\t: 33\nmodel name\t: AMD Ryzen 9 5950X 16-Core Processor\n"
                          "stepping\t: 0\n"));
    // MemAvailable is there to show that it is not used: the free memory must come from the second
    // line. Both figures are in units of 1024 bytes.
    ASSERT_TRUE(writeFile(root + "/meminfo",
                          "MemTotal:       16318412 kB\nMemFree:         1048576 kB\n"
                          "MemAvailable:    9999999 kB\n"));
    // The second number, 431, is the count of resident pages, which the fetch multiplies by the
    // page size.
    ASSERT_TRUE(writeFile(root + "/self/statm", "765 431 403 5 0 123 0\n"));
    ASSERT_TRUE(writeFile(root + "/1/status", "Name:\tsystemd\nUmask:\t0000\n"));
    // The name ends at the next colon, so this one is listed as "kworker/0".
    ASSERT_TRUE(writeFile(root + "/22/status", "Name:\tkworker/0:1H-events\nState:\tI\n"));
    // Outer white space goes and inner runs shrink to one space, which gives "two words".
    ASSERT_TRUE(writeFile(root + "/333/status", "Name:\t  two  words \nState:\tS\n"));
    // Only the first line counts. Here it has no colon, so the process is left out with an error,
    // although a proper name line follows.
    ASSERT_TRUE(writeFile(root + "/4444/status", "Nameless\nName:\tlater\n"));
    ASSERT_TRUE(writeFile(root + "/5/status", "State:\tS\nName:\tsecond line\n"));
    // A name line with nothing behind the colon is valid and adds an empty name to the list.
    ASSERT_TRUE(writeFile(root + "/66/status", "Name:"));
    // A numbered folder counts as a process, so its missing status file is logged as an error.
    ASSERT_TRUE(QDir(root).mkpath("777")); // no status file
    // These three are not processes: a folder without a number, a numbered plain file and the self
    // folder. They must give neither a name nor a message.
    ASSERT_TRUE(QDir(root).mkpath("sys"));
    ASSERT_TRUE(writeFile(root + "/8", "a file, not a folder"));
    ASSERT_TRUE(writeFile(root + "/self/status", "Name:\tskipped\n"));

    testkit::LogCapture log;
    EXPECT_EQ(CpuInfoFetcher::fetch(root), CpuInfo(QStringLiteral("AMD Ryzen 9 5950X 16-Core Processor"), false));
    EXPECT_EQ(RamInfoFetcher::fetch(root),
              RamInfo(16318412LL * 1024, 1048576LL * 1024, 431LL * sysconf(_SC_PAGESIZE)));
    const OsInfo os = OsInfoFetcher::fetch(root);
    QStringList names = os.processNames();
    // The order in which folders are listed is not part of the check, so names and messages are
    // sorted before the comparison.
    names.sort();
    EXPECT_EQ(names, QStringList({"", "kworker/0", "systemd", "two words"}));
    QStringList messages = log.messages(QtCriticalMsg);
    messages.sort();
    EXPECT_EQ(messages, QStringList({"Error open " + root + "/777/status",
                                     "Error read 'Name:' line in " + root + "/4444/status",
                                     "Error read 'Name:' line in " + root + "/5/status"}));
}

TEST(SystemInfoTest, MissingProcFilesGiveNullValues)
{
    QTemporaryDir proc;
    const QString root = proc.path();
    testkit::LogCapture log;
    EXPECT_TRUE(CpuInfoFetcher::fetch(root).isNull());
    EXPECT_TRUE(RamInfoFetcher::fetch(root).isNull());
    ASSERT_TRUE(writeFile(root + "/meminfo", "MemTotal: 1 kB\nMemFree: 1 kB\n"));
    // With meminfo in place it is the missing statm file that makes the result null: one
    // unreadable file is enough.
    EXPECT_TRUE(RamInfoFetcher::fetch(root).isNull());
    // A missing root folder is treated differently here: the result is not null, just without
    // processes, and nothing is logged.
    const OsInfo os = OsInfoFetcher::fetch(root + "/missing");
    EXPECT_FALSE(os.isNull());
    EXPECT_TRUE(os.processNames().isEmpty());
    // The first memory fetch logs only meminfo, so it stops at the first file it can't open and
    // doesn't go on to statm.
    EXPECT_EQ(log.messages(QtCriticalMsg),
              QStringList({"Error open " + root + "/cpuinfo", "Error open " + root + "/meminfo",
                           "Error open " + root + "/self/statm"}));
}

TEST(SystemInfoTest, CpuNameParser)
{
    const QByteArray longName(2000, 'x');
    struct Case
    {
        const char *name;
        QByteArray text;
        QString cpuName;
    };
    // The name is what follows the first colon after four non-blank lines, even if that colon is
    // on a later line. One byte after the colon is skipped whatever it is, then any white space,
    // line feeds included. Blank lines between the others don't count, but a blank line at the
    // very start gives no name. Expected values of QString() match any empty string, so these rows
    // don't tell null from empty.
    const Case cases[] = {
        {"x86", "processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: 6\nmodel\t\t: 167\n"
                "model name\t: Intel(R) Xeon(R) Processor\nstepping\t: 1\n",
         "Intel(R) Xeon(R) Processor"},
        {"no line feed at the end", "a\nb\nc\nd\nname : cpu", "cpu"},
        {"blank lines are skipped", "a\n\n\nb\nc\n   \nd\nname : cpu\n", "cpu"},
        {"white space after the colon and its byte", "a\nb\nc\nd\nname:x  \t cpu one\n",
         "cpu one"},
        {"the byte after the colon may be a line feed", "a\nb\nc\nd\nname:\n\n  next line\n",
         "next line"},
        {"colon on a later line", "a\nb\nc\nd\nname\nmore: cpu\n", "cpu"},
        {"at most 1023 bytes", "a\nb\nc\nd\nname: " + longName + "\n", QString(1023, 'x')},
        {"up to a NUL byte", bytesOf("a\nb\nc\nd\nname: ab\0cd\n"), "ab"},
        {"UTF-8", "a\nb\nc\nd\nname: caf\xc3\xa9\n", QString::fromUtf8("caf\xc3\xa9")},
        {"four lines only", "a\nb\nc\nd\n", QString()},
        {"no colon", "a\nb\nc\nd\nname cpu\n", QString()},
        {"nothing after the colon's byte", "a\nb\nc\nd\nname: ", QString()},
        {"empty first line", "\na\nb\nc\nd\nname: cpu\n", QString()},
        {"empty", "", QString()},
        {"binary", QByteArray(64, '\0'), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CpuInfoFetcher::parseCpuName(c.text), c.cpuName) << c.name;
}

TEST(SystemInfoTest, MemoryParsers)
{
    struct Case
    {
        const char *name;
        QByteArray text;
        qint64 total;
        qint64 free;
    };
    // The numbers are read in order, and a failure stops the reading: without the first number
    // both results are 0, even if the second is readable, while a missing second number keeps the
    // first. The figure in the "too large" row exceeds the qint64 range and counts as missing.
    const Case cases[] = {
        {"linux", "MemTotal:       24675288 kB\nMemFree:        23846508 kB\nMemAvailable: 1 kB\n",
         24675288, 23846508},
        {"no units", "MemTotal: 10\nMemFree: 5\n", 10, 5},
        {"blank line between", "MemTotal: 10 kB\n\n  MemFree: 5 kB\n", 10, 5},
        {"second number missing", "MemTotal: 10 kB\nMemFree: kB\n", 10, 0},
        {"first number missing", "MemTotal: kB\nMemFree: 5 kB\n", 0, 0},
        {"one line", "MemTotal: 10 kB", 10, 0},
        {"too large", "MemTotal: 99999999999999999999 kB\nMemFree: 5 kB\n", 0, 0},
        {"empty", "", 0, 0},
    };
    for (const Case &c : cases) {
        // Starting at -1, which no row expects, shows whether the parser sets both outputs even on
        // failure.
        qint64 total = -1;
        qint64 free = -1;
        RamInfoFetcher::parseMemInfo(c.text, &total, &free);
        EXPECT_EQ(total, c.total) << c.name;
        EXPECT_EQ(free, c.free) << c.name;
    }

    EXPECT_EQ(RamInfoFetcher::parseResidentPages("765 431 403 5 0 123 0\n"), 431);
    EXPECT_EQ(RamInfoFetcher::parseResidentPages("765\n"), 0);
    // The second number is not used when the first can't be read.
    EXPECT_EQ(RamInfoFetcher::parseResidentPages("x 431"), 0);
    EXPECT_EQ(RamInfoFetcher::parseResidentPages(""), 0);

    // Figures whose byte count does not fit count as unreadable.
    QTemporaryDir proc;
    const QString root = proc.path();
    // This number fits in a qint64, but not after the multiplication by 1024, so the total becomes
    // 0. The free memory is still valid at 2 * 1024 = 2048, and the result as a whole is not null.
    ASSERT_TRUE(writeFile(root + "/meminfo", "MemTotal: 9223372036854775807 kB\nMemFree: 2 kB\n"));
    ASSERT_TRUE(writeFile(root + "/self/statm", "1 9223372036854775807\n"));
    EXPECT_EQ(RamInfoFetcher::fetch(root), RamInfo(0, 2048, 0));
}

TEST(SystemInfoTest, ProcessNameParser)
{
    struct Case
    {
        QByteArray text;
        bool found;
        QString name;
    };
    const Case cases[] = {
        {"Name:\tbash\nUmask:\t0022\n", true, "bash"},
        {"Name:\ta:b\n", true, "a"},
        {"Name:\t\xd0\xb8\xd0\xbc\xd1\x8f\n", true, QString::fromUtf8("\xd0\xb8\xd0\xbc\xd1\x8f")},
        {"Name:", true, ""},
        {"Name\tbash\n", false, ""},
        {"State:\tS\nName:\tbash\n", false, ""},
        {"", false, ""},
    };
    for (const Case &c : cases) {
        // The output must keep this text when no name is found. The return value is what tells an
        // empty name, as in the "Name:" row, from a failure.
        QString name = QStringLiteral("unchanged");
        EXPECT_EQ(OsInfoFetcher::parseProcessName(c.text, &name), c.found) << c.text.constData();
        EXPECT_EQ(name, c.found ? c.name : QStringLiteral("unchanged")) << c.text.constData();
    }
}
