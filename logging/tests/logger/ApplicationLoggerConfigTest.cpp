/*
 * Pins down the logger's configuration value, its hexadecimal record and the line filter that
 * picks events by function name. The configuration tests build values with config(), which fills
 * in an empty folder unless told otherwise, and compare them after clamping, writing and reading
 * back. Records that cannot be read must give the null configuration, and a LogCapture shows which
 * of them are also reported as critical. The filter tests run a table of patterns against names
 * and then check which field of a real event is used.
 */
#include "application_logger/ApplicationLoggerConfig.h"
#include "application_logger/impl/ConfigUtil.h"
#include "application_logger/impl/LogEventFilter.h"

#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

using application_logger_impl::ConfigUtil;
using application_logger_impl::LogEventFilter;

namespace {

constexpr qint64 MiB = 1024 * 1024;
// MiB is a qint64, so this product and the 2 * GiB used below are computed in 64 bits; 2 * GiB is
// 2147483648, one more than a 32-bit int can hold.
constexpr qint64 GiB = 1024 * MiB;
// 42 digits make 21 bytes. The cases below build damaged records from this text by cutting,
// replacing or adding digits.
const QString DefaultHex = QStringLiteral("0101010400001000000000000a0000000000000000");

ApplicationLoggerConfig config(bool console, bool file, LogSeverity severity, qint64 size, int count,
                               bool filter, const QString &text, const QString &folder = QString())
{
    return ApplicationLoggerConfig(console, file, severity, size, count, filter, text, folder);
}

} // namespace

TEST(ApplicationLoggerConfigTest, DefaultsNullAndClamps)
{
    // The null configuration has size 0 and count 0, values below the smallest ones the clamping
    // test allows, so the limits do not apply to it.
    const ApplicationLoggerConfig null;
    EXPECT_TRUE(null.isNull());
    EXPECT_FALSE(null.writeLogEventsToSystemConsole());
    EXPECT_FALSE(null.writeLogEventsToLogFile());
    EXPECT_EQ(null.logSeverity(), LogSeverity::Critical);
    EXPECT_EQ(null.logFileMaximumSizeInBytes(), 0);
    EXPECT_EQ(null.logFilesMaximumNumber(), 0);

    const ApplicationLoggerConfig defaults = ApplicationLoggerConfig::defaultConfiguration();
    EXPECT_FALSE(defaults.isNull());
    EXPECT_EQ(defaults, config(true, true, LogSeverity::Debug, MiB, 10, false, QString()));

    // Size is held between 1 MiB and 1 GiB and count between 1 and 1024, both ends included. So 5
    // bytes and 0 files become 1 MiB and 1 file, while 1 GiB and 1024 files pass unchanged.
    const struct
    {
        qint64 size;
        int count;
        qint64 expectedSize;
        int expectedCount;
    } clamps[] = {
        {5, 0, MiB, 1},
        {2 * GiB, 2000, GiB, 1024},
        {MiB, 1, MiB, 1},
        {GiB, 1024, GiB, 1024},
        {-1, -5, MiB, 1},
    };
    for (const auto &c : clamps) {
        const ApplicationLoggerConfig clamped = config(false, false, LogSeverity::Info, c.size, c.count, false, QString());
        EXPECT_EQ(clamped.logFileMaximumSizeInBytes(), c.expectedSize);
        EXPECT_EQ(clamped.logFilesMaximumNumber(), c.expectedCount);
    }
}

TEST(ApplicationLoggerConfigTest, EqualityIgnoresOnlyTheNullFlag)
{
    // Each unequal case differs from this value in one field: the letter case of the filter text,
    // the folder or the file count.
    const ApplicationLoggerConfig a = config(true, false, LogSeverity::Info, MiB, 3, true, QStringLiteral("A"));
    EXPECT_EQ(a, config(true, false, LogSeverity::Info, MiB, 3, true, QStringLiteral("A")));
    EXPECT_NE(a, config(true, false, LogSeverity::Info, MiB, 3, true, QStringLiteral("a")));
    EXPECT_NE(a, config(true, false, LogSeverity::Info, MiB, 3, true, QStringLiteral("A"), QStringLiteral("/x")));
    EXPECT_NE(a, config(true, false, LogSeverity::Info, MiB, 4, true, QStringLiteral("A")));
    // The text is compared literally, including the space before the comma after some of the
    // values.
    EXPECT_EQ(a.toString(),
              QStringLiteral("ApplicationLoggerConfig[m_writeLogEventsToSystemConsole=true, m_writeLogEventsToLogFile="
                             "false, m_logSeverity=Info, m_logFileMaximumSizeInBytes=1048576 , "
                             "m_logFilesMaximumNumber=3 , m_isLogFilterEnabled=true , m_logEventFilterConfig=A, "
                             "m_logFilesDirectory=]"));
}

// One table for the hexadecimal record: texts that read back to a configuration (and
// the text that configuration writes), and texts that are refused.
TEST(ApplicationLoggerConfigTest, HexadecimalRecord)
{
    // The filter text has a line break and a letter outside ASCII. Its seven characters take eight
    // bytes in UTF-8, so a length counted in characters would be one too small.
    const ApplicationLoggerConfig filtered =
        config(false, true, LogSeverity::Warning, 3 * MiB, 7, true, QStringLiteral("Room*\nü"));
    const struct
    {
        const char *name;
        QString hex;
        bool valid;
        ApplicationLoggerConfig expected;
        QString rewritten; // empty: the same text
        // Set when reading the record must log a critical message. Text that is not proper
        // hexadecimal does so, and so does an unknown severity, although that record is accepted.
        // A wrong version or a wrong length is refused without one.
        bool logsCritical;
    } cases[] = {
        {"default", DefaultHex, true, ApplicationLoggerConfig::defaultConfiguration(), QString(), false},
        {"upper case digits", DefaultHex.toUpper(), true, ApplicationLoggerConfig::defaultConfiguration(), DefaultHex,
         false},
        {"filtered", QStringLiteral("010001020000300000000000070000000108000000526f6f6d2a0ac3bc"), true, filtered,
         QString(), false},
        {"stored size 0 and count 5000 are clamped", QStringLiteral("010000030000000000000000881300000000000000"),
         true, config(false, false, LogSeverity::Info, MiB, 1024, false, QString()),
         QStringLiteral("010000030000100000000000000400000000000000"), false},
        {"unknown severity reads as Debug", QStringLiteral("0101010700001000000000000a0000000000000000"), true,
         ApplicationLoggerConfig::defaultConfiguration(), DefaultHex, true},
        {"empty", QString(), false, ApplicationLoggerConfig(), QString(), false},
        {"odd length", DefaultHex.chopped(1), false, ApplicationLoggerConfig(), QString(), true},
        {"not hexadecimal", QStringLiteral("0g") + DefaultHex.mid(2), false, ApplicationLoggerConfig(), QString(), true},
        {"wrong version", QStringLiteral("02") + DefaultHex.mid(2), false, ApplicationLoggerConfig(), QString(), false},
        {"too short", DefaultHex.chopped(2), false, ApplicationLoggerConfig(), QString(), false},
        {"length field one too large", DefaultHex.left(34) + QStringLiteral("01000000"), false,
         ApplicationLoggerConfig(), QString(), false},
        {"one byte more than the length field", DefaultHex + QStringLiteral("41"), false, ApplicationLoggerConfig(),
         QString(), false},
        {"negative length", DefaultHex.left(34) + QStringLiteral("ffffffff"), false, ApplicationLoggerConfig(),
         QString(), false},
    };
    // Clamping takes place on reading, so an accepted record need not be written back as it came:
    // a stored size of 0 and a count of 5000 read as 1 MiB and 1024, and toHex() writes those.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each record, made before the read, so messages from an earlier case
        // are not counted here.
        testkit::LogCapture log;
        const ApplicationLoggerConfig read = ApplicationLoggerConfig::fromHex(c.hex);
        EXPECT_EQ(read.isNull(), !c.valid);
        EXPECT_EQ(!log.messages(QtCriticalMsg).isEmpty(), c.logsCritical);
        // A refused record has no text to write back, so it is compared with the null
        // configuration and the round trip is skipped.
        if (!c.valid) {
            EXPECT_EQ(read, ApplicationLoggerConfig());
            continue;
        }
        EXPECT_EQ(read, c.expected);
        EXPECT_EQ(read.toHex(), c.rewritten.isEmpty() ? c.hex : c.rewritten);
    }
}

TEST(ApplicationLoggerConfigTest, WrittenFormAndFolderNotStored)
{
    EXPECT_EQ(ApplicationLoggerConfig::defaultConfiguration().toHex(), DefaultHex);
    EXPECT_EQ(DefaultHex.size(), 42);

    // The folder is not part of the record: after a round trip it is empty, and the result equals
    // the same configuration built without a folder.
    const ApplicationLoggerConfig withFolder =
        config(true, false, LogSeverity::Fatal, 2 * MiB, 2, true, QStringLiteral("x"), QStringLiteral("/var/log/o"));
    const ApplicationLoggerConfig read = ApplicationLoggerConfig::fromHex(withFolder.toHex());
    EXPECT_TRUE(read.logFilesDirectory().isEmpty());
    EXPECT_EQ(read, config(true, false, LogSeverity::Fatal, 2 * MiB, 2, true, QStringLiteral("x")));

    QByteArray bytes;
    EXPECT_TRUE(ConfigUtil::fromHex(QByteArray("00ff7F"), &bytes));
    // The length is given because the data starts with a zero byte; without it the literal would
    // end there and give an empty array.
    EXPECT_EQ(bytes, QByteArray("\x00\xff\x7f", 3));
    // A single digit is half a byte and is refused.
    EXPECT_FALSE(ConfigUtil::fromHex(QByteArray("0"), &bytes));
}

TEST(LogEventFilterTest, PatternsMatchFromTheStartOfTheShortName)
{
    const struct
    {
        // One pattern per line, with CR, LF or CRLF as line ends. Spaces around a pattern are
        // dropped, and empty lines and lines starting with # do not count, so a filter made just
        // of those matches nothing.
        const char *filter;
        // The pattern has to fit from the first character but may end before the name does:
        // "ApplicationLogger" fits "ApplicationLoggerImpl::setConfig", while "setConfig" needs a
        // leading star.
        const char *name;
        // A question mark takes exactly one character: against "Room::pen" it uses up the p, and
        // the next p then meets an e. An unclosed bracket matches nothing, not even the same text.
        // The long row of a's is there for speed, as a matcher that tries all ways to share the
        // letters among the stars would hardly finish.
        bool matches;
    } cases[] = {
        {"  ApplicationLoggerImpl  ", "ApplicationLoggerImpl::setConfig", true},
        {"setConfig", "ApplicationLoggerImpl::setConfig", false},
        {"ApplicationLogger", "ApplicationLoggerImpl::setConfig", true},
        {"*Util::", "LogFileUtil::write", true},
        {"*Util::", "UtilX::write", false},
        {"Room::?pen", "Room::open", true},
        {"Room::?pen", "Room::pen", false},
        {"[A-C]oom", "Boom::x", true},
        {"[!A-C]oom", "Boom::x", false},
        {"[!A-C]oom", "Room::x", true},
        {"[RB]oom::*x", "Room::a::x", true},
        {"[unclosed", "[unclosed", false},
        {"roomWidget", "RoomWidget::f", false},
        {"# comment\n\n   \n", "anything", false},
        {"", "anything", false},
        {"nothing\r\nRoom", "Room::f", true},
        {"nothing\rRoom", "Room::f", true},
        {"nothing\nRoom", "Room::f", true},
        {"a*a*a*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaac", false},
        {"**", "", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.filter) + " / " + c.name);
        EXPECT_EQ(LogEventFilter(QString::fromUtf8(c.filter)).isMatch(QString::fromUtf8(c.name)), c.matches);
    }
    // The comment and the empty lines drop out, which leaves A, B and C, each ended by a different
    // kind of line break.
    EXPECT_EQ(LogEventFilter(QStringLiteral("#c\n\nA\r\nB\rC\n")).patternCount(), 3);

    // The function is given with return type and parameters. "Room::open" can match from the start
    // only when the return type has been removed first, and neither the category nor the file name
    // is compared.
    const LogEvent event(LogSeverity::Debug, QStringLiteral("net"), QStringLiteral("Room.cpp"),
                         QStringLiteral("void Room::open(int)"), 1, 0, QStringLiteral("Room"), 0);
    EXPECT_TRUE(LogEventFilter(QStringLiteral("Room::open")).isMatch(event));
    EXPECT_FALSE(LogEventFilter(QStringLiteral("net")).isMatch(event));
    EXPECT_FALSE(LogEventFilter(QStringLiteral("Room.cpp")).isMatch(event));
}
