/*
 * Checks the way from a Qt message to a log event and from the event to its plain text and HTML
 * forms. Severities are checked first, since events, filters and styles build on their numbers.
 * Then come the conversion of a message with its context, the shortening of function signatures
 * and the two output forms. The last tests repeat the conversion through a text cache, which must
 * give the same texts even when a buffer is reused or two texts compete for a slot.
 */
#include "application_logger/LogEvent.h"
#include "application_logger/LogSeverity.h"
#include "application_logger/impl/ContextTextCache.h"
#include "application_logger/impl/LogEventUtil.h"

#include "testkit/LogCapture.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cstring>

using application_logger_impl::LogEventUtil;

namespace {

// 2026-03-04 05:06:07.089 UTC; the tests run with TZ=UTC.
constexpr qint64 Moment = 1772600767089;

// Only the severity, function, message and line vary. The fixed moment makes every expected text
// start with 05:06:07:089.
LogEvent eventWith(LogSeverity severity, const QString &function, const QString &message, int line = 42)
{
    return LogEvent(severity, QStringLiteral("default"), QStringLiteral("a.cpp"), function, line, 2,
                    message, Moment);
}

} // namespace

TEST(LogSeverityTest, NumbersNamesAndUnknownValues)
{
    // The position in the list equals the number of the severity: Fatal is 0 and Debug is 4, so a
    // smaller number is more severe.
    const QList<LogSeverity> all = LogSeverity::all();
    const QStringList names{"Fatal", "Critical", "Warning", "Info", "Debug"};
    ASSERT_EQ(all.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(all[i].toInt(), i);
        EXPECT_EQ(all[i].name(), names[i]);
        EXPECT_EQ(LogSeverity::fromInt(i), all[i]);
    }
    // A severity passes a limit when its number is not above that of the limit: Warning (2) passes
    // Debug (4), but Info (3) does not pass Warning (2).
    EXPECT_TRUE(LogSeverity(LogSeverity::Fatal).passes(LogSeverity::Fatal));
    EXPECT_TRUE(LogSeverity(LogSeverity::Warning).passes(LogSeverity::Debug));
    EXPECT_FALSE(LogSeverity(LogSeverity::Info).passes(LogSeverity::Warning));

    // Both calls below get a number outside 0 to 4. Neither fails: fromInt falls back to Debug and
    // name gives the digits, and each reports one critical message, captured in call order.
    testkit::LogCapture log;
    EXPECT_EQ(LogSeverity::fromInt(7), LogSeverity::Debug);
    EXPECT_EQ(LogSeverity(LogSeverity::Value(9)).name(), QStringLiteral("9"));
    EXPECT_EQ(log.messages(QtCriticalMsg),
              QStringList({QStringLiteral("Unexpected value: 7"), QStringLiteral("Unexpected m_value: 9")}));
}

TEST(LogEventTest, NullEventAndMetaType)
{
    const LogEvent null;
    EXPECT_TRUE(null.isNull());
    // Fatal has the number 0, so the severity cannot tell a null event from a real fatal one;
    // isNull has to be asked. An event made with empty texts is not null.
    EXPECT_EQ(null.severity(), LogSeverity::Fatal);
    EXPECT_EQ(null.line(), 0);
    EXPECT_EQ(null.msecsSinceEpoch(), 0);
    EXPECT_FALSE(eventWith(LogSeverity::Debug, QString(), QString()).isNull());
}

TEST(LogEventTest, MessagesAreUnescapedAndContextCopied)
{
    // In the raw strings a backslash and its letter are two characters. An escaped \r, \n or \r\n
    // each becomes one CRLF pair, so \r\n must be matched as a whole or it would give two line
    // ends. A backslash before any character not handled, such as the space in the last case,
    // stays.
    const struct
    {
        const char *message;
        const char *expected;
    } cases[] = {
        {R"(a\r\nb)", "a\r\nb"},
        {R"(a\rb)", "a\r\nb"},
        {R"(a\nb)", "a\r\nb"},
        {R"(a\tb)", "a\tb"},
        {R"(say \"hi\")", "say \"hi\""},
        {R"(plain \ back)", R"(plain \ back)"},
    };
    const QMessageLogContext context("f.cpp", 17, "void X::f()", "net");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        // Taken before the event is made, so it is a lower bound for the event's time; the exact
        // value cannot be known.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const LogEvent event = LogEventUtil::createLogEvent(QtWarningMsg, context, QString::fromUtf8(c.message));
        EXPECT_EQ(event.message(), QString::fromUtf8(c.expected));
        EXPECT_EQ(event.severity(), LogSeverity::Warning);
        EXPECT_EQ(event.category(), QStringLiteral("net"));
        EXPECT_EQ(event.file(), QStringLiteral("f.cpp"));
        EXPECT_EQ(event.function(), QStringLiteral("void X::f()"));
        EXPECT_EQ(event.line(), 17);
        EXPECT_GE(event.msecsSinceEpoch(), before);
    }
    // A default context holds null pointers for the file and the function, which must turn into
    // empty texts.
    const QMessageLogContext empty;
    const LogEvent bare = LogEventUtil::createLogEvent(QtInfoMsg, empty, QStringLiteral("x"));
    EXPECT_EQ(bare.severity(), LogSeverity::Info);
    EXPECT_TRUE(bare.file().isEmpty());
    EXPECT_TRUE(bare.function().isEmpty());
}

TEST(LogEventTest, SeverityOfEveryMessageType)
{
    EXPECT_EQ(LogEventUtil::toLogSeverity(QtDebugMsg), LogSeverity::Debug);
    EXPECT_EQ(LogEventUtil::toLogSeverity(QtInfoMsg), LogSeverity::Info);
    EXPECT_EQ(LogEventUtil::toLogSeverity(QtWarningMsg), LogSeverity::Warning);
    EXPECT_EQ(LogEventUtil::toLogSeverity(QtCriticalMsg), LogSeverity::Critical);
    EXPECT_EQ(LogEventUtil::toLogSeverity(QtFatalMsg), LogSeverity::Fatal);
    // A value outside the Qt enumeration is treated as Debug.
    EXPECT_EQ(LogEventUtil::toLogSeverity(QtMsgType(99)), LogSeverity::Debug);
}

TEST(LogEventTest, ShortFunctionNames)
{
    // The argument list is cut and at most the last two parts joined by :: remain, so with two or
    // more scopes the return type goes with the outer ones. With a single scope, void and
    // __thiscall are dropped, but "static LogSeverity" stays, as does the int of main. The
    // parenthesis of an anonymous namespace must not be taken for the start of the arguments. Text
    // without any name gives an empty result.
    const struct
    {
        const char *signature;
        const char *expected;
    } cases[] = {
        {"virtual void application_logger_impl::ApplicationLoggerImpl::setConfig(const ApplicationLoggerConfig&)",
         "ApplicationLoggerImpl::setConfig"},
        {"static LogSeverity LogSeverity::fromInt(int)", "static LogSeverity LogSeverity::fromInt"},
        {"void Room::open()", "Room::open"},
        {"void __thiscall Room::open(int)", "Room::open"},
        {"int main(int, char**)", "int main"},
        {"QList<int> a::b::C<T>::d() const", "C<T>::d"},
        {"void (anonymous namespace)::f()", "(anonymous namespace)::f"},
        {"", ""},
        {"::", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.signature);
        EXPECT_EQ(LogEventUtil::shortFunctionName(QString::fromUtf8(c.signature)), QString::fromUtf8(c.expected));
    }
}

TEST(LogEventTest, TextLine)
{
    // The plain form shows the short function name and removes the [pre] marks but keeps the text
    // between them.
    const LogEvent event = eventWith(LogSeverity::Info, QStringLiteral("void Room::open()"),
                                     QStringLiteral("[pre]body[/pre] done"), 7);
    EXPECT_EQ(event.toUtf8PlainText(), QByteArray("05:06:07:089 INFO Room::open:7 - body done"));
    // An independent clock reading for a moment before 1970.
    const LogEvent early(LogSeverity::Debug, QString(), QString(), QStringLiteral("f"), 1, 0,
                         QStringLiteral("m"), -1);
    // One millisecond before 1970 is 23:59:59:999 of the previous day. A plain remainder of -1
    // would be negative, so the time of day has to wrap around.
    EXPECT_EQ(early.toUtf8PlainText(), QByteArray("23:59:59:999 DEBUG f:1 - m"));
    // A multi-byte message stays UTF-8.
    const LogEvent unicode = eventWith(LogSeverity::Critical, QStringLiteral("f"), QStringLiteral("ünï €"), 3);
    EXPECT_EQ(unicode.toUtf8PlainText(), QStringLiteral("05:06:07:089 CRITICAL f:3 - ünï €").toUtf8());
}

TEST(LogEventTest, HtmlForm)
{
    // Special characters of the function and the message are escaped, while [pre] becomes a real
    // tag. Escaping after that replacement would show the tag as text.
    const LogEvent event = eventWith(LogSeverity::Warning, QStringLiteral("void Box<a&b>::f()"),
                                     QStringLiteral("x < y & \"z\" [pre]p[/pre]"), 9);
    EXPECT_EQ(event.toHtml(),
              QStringLiteral("<font style=\"color: #204080;\">05:06:07:089</font> <span style=\"color: red; "
                             "background-color: yellow;\">&#160;WARNING&#160;</span>  <b>Box&lt;a&amp;b&gt;::f:9</b>"
                             " - x &lt; y &amp; &quot;z&quot; <pre style=\"color: #700000; font-family: courier, "
                             "serif; font-size: 9pt;\">p</pre>"));

    // The mark is highlighted only at the very start of a message; the second event has it further
    // on and stays plain.
    const LogEvent network = eventWith(LogSeverity::Debug, QStringLiteral("f"), QStringLiteral("NETWORK_ERROR: down"));
    EXPECT_TRUE(network.toHtml().endsWith(
        QStringLiteral(" - <span style=\"color:#800060; font-weight: bold;\">NETWORK_ERROR:</span> down")));
    const LogEvent later = eventWith(LogSeverity::Debug, QStringLiteral("f"), QStringLiteral("x NETWORK_ERROR:"));
    EXPECT_TRUE(later.toHtml().endsWith(QStringLiteral(" - x NETWORK_ERROR:")));

    // Fatal and Critical share a style. The number 5 belongs to no severity and gets red without a
    // background.
    const struct
    {
        LogSeverity severity;
        const char *style;
    } styles[] = {
        {LogSeverity::Fatal, "color: yellow; background-color: red"},
        {LogSeverity::Critical, "color: yellow; background-color: red"},
        {LogSeverity::Warning, "color: red; background-color: yellow;"},
        {LogSeverity::Info, "color: blue;"},
        {LogSeverity::Debug, "color: green;"},
        {LogSeverity::Value(5), "color: red;"},
    };
    for (const auto &s : styles)
        EXPECT_EQ(LogEventUtil::toSeverityHtmlStyle(s.severity), QString::fromUtf8(s.style));
}

TEST(ContextTextCacheTest, ReusedBuffersAreDecodedAgain)
{
    application_logger_impl::ContextTextCache cache;
    EXPECT_EQ(cache.lookUp(nullptr), nullptr);
    // One writable buffer serves for two signatures, so its address stays the same while its text
    // changes.
    char buffer[64] = "void a::Room::open(int)";
    const auto *first = cache.lookUp(buffer);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text, QStringLiteral("void a::Room::open(int)"));
    EXPECT_EQ(first->shortFunctionName, QStringLiteral("Room::open"));
    EXPECT_EQ(cache.lookUp(buffer)->text, QStringLiteral("void a::Room::open(int)"));
    // A cache that compared only the address would still answer with Room::open here; it has to
    // notice that the characters differ.
    std::strcpy(buffer, "int b::Chat::ü()");
    EXPECT_EQ(cache.lookUp(buffer)->text, QStringLiteral("int b::Chat::ü()"));
    EXPECT_EQ(cache.lookUp(buffer)->shortFunctionName, QStringLiteral("Chat::ü"));

    // The context points at the buffer just overwritten. Going through the cache must not change
    // the result: the message is still unescaped and the short name is the new one.
    const QMessageLogContext context("f.cpp", 3, buffer, "net");
    const LogEvent event = LogEventUtil::createLogEvent(QtInfoMsg, context, QStringLiteral("a\\nb"), &cache);
    EXPECT_EQ(event.function(), QStringLiteral("int b::Chat::ü()"));
    EXPECT_EQ(event.shortFunctionName(), QStringLiteral("Chat::ü"));
    EXPECT_EQ(event.category(), QStringLiteral("net"));
    EXPECT_EQ(event.file(), QStringLiteral("f.cpp"));
    EXPECT_EQ(event.message(), QStringLiteral("a\r\nb"));
}

TEST(ContextTextCacheTest, FileAndFunctionSharingASlotKeepTheirOwnTexts)
{
    // Every placement of the file text within a wide window: some share the function's slot.
    application_logger_impl::ContextTextCache cache;
    static char function[] = "void a::Room::open(int)";
    static char files[1024 * 8];
    // Offsets run from 0 to 8176 in steps of 8, which gives 1023 addresses. The text needs six
    // bytes with its terminator, so neighbouring copies do not overlap.
    for (size_t offset = 0; offset + 8 < sizeof files; offset += 8) {
        std::strcpy(files + offset, "f.cpp");
        const QMessageLogContext context(files + offset, 1, function, "net");
        const LogEvent event = LogEventUtil::createLogEvent(QtInfoMsg, context, QStringLiteral("m"), &cache);
        // When the file text takes over the function's slot, or the reverse, the event must still
        // hold both; a reference into the slot kept across the second lookup would show the wrong
        // text.
        ASSERT_EQ(event.shortFunctionName(), QStringLiteral("Room::open")) << offset;
        ASSERT_EQ(event.function(), QStringLiteral("void a::Room::open(int)")) << offset;
        ASSERT_EQ(event.file(), QStringLiteral("f.cpp")) << offset;
    }
}
