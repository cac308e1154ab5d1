/*
 * Runs code under ExecutionMonitor and checks what comes back, what is logged and what a stack
 * walk shows. Tests about logging create a LogCapture before the call and compare type, category
 * or message afterwards. Stack tests count exact frames between the test and the walker, so an
 * extra wrapper function on either side shifts their numbers. The cancellation test shares a state
 * struct with a second thread and must join it before reading the result. The remaining tests
 * compare fixed texts for signals, cause codes and frames.
 */
#include "ExecutionMonitor.h"
#include "CoreCrashReporter.h"
#include "StackFrame.h"
#include "impl/ExecutionMonitorImplUnix.h"
#include "impl/StackWalker.h"

#include "testkit/LogCapture.h"

#include <QLoggingCategory>
#include <QMetaObject>
#include <QObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>

#include <signal.h>

using execution_monitor_impl::ExecutionMonitorImplUnix;
using execution_monitor_impl::StackWalker;

namespace {

// Derives from nothing, so a handler for std::exception cannot match it and only a catch-all can.
struct NotAStdException
{
};

} // namespace

TEST(ExecutionMonitorTest, ExecuteTurnsEscapingExceptionsIntoResultOne)
{
    struct Case
    {
        const char *name;
        std::function<void()> function;
        int result;
        QString critical; // empty: nothing logged
    };
    // Calling an empty std::function throws std::bad_function_call, which derives from
    // std::exception, so that row logs a what() text just like the runtime_error row. The int and
    // the plain class carry no text, so both end in the same fixed message.
    const Case cases[] = {
        {"returns", [] {}, 0, QString()},
        {"std::exception", [] { throw std::runtime_error("boom"); }, 1,
         QStringLiteral("std::exception:  boom")},
        {"empty function", std::function<void()>(), 1,
         QStringLiteral("std::exception:  bad_function_call")},
        {"int", [] { throw 42; }, 1, QStringLiteral("Unexpected exception")},
        {"other class", [] { throw NotAStdException(); }, 1, QStringLiteral("Unexpected exception")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each row, so a line logged by an earlier row cannot be counted here.
        testkit::LogCapture log;
        EXPECT_EQ(ExecutionMonitor::execute(c.function), c.result);
        const QList<testkit::LogCapture::Line> lines = log.lines();
        if (c.critical.isEmpty()) {
            EXPECT_TRUE(lines.isEmpty());
            continue;
        }
        // Must be an ASSERT: with no line captured, lines[0] below would be out of range.
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(lines[0].type, QtCriticalMsg);
        EXPECT_EQ(lines[0].category, QStringLiteral("default"));
        EXPECT_EQ(lines[0].message, c.critical);
    }
}

TEST(ExecutionMonitorTest, ExecuteNestsAndKeepsOneMonitorPerThread)
{
    ExecutionMonitor *monitor = ExecutionMonitor::instanceForCurrentThread();
    ASSERT_NE(monitor, nullptr);
    // Neither 0 nor 1, so a lambda that never ran cannot be mistaken for a result of execute.
    int inner = -1;
    // The inner call turns its exception into 1 and returns normally. The outer call therefore
    // sees no exception and returns 0.
    EXPECT_EQ(ExecutionMonitor::execute([&] {
                  inner = ExecutionMonitor::execute([] { throw std::logic_error("inner"); });
              }),
              0);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(ExecutionMonitor::instanceForCurrentThread(), monitor);

    ExecutionMonitor *other = nullptr;
    // The join comes before the read of other, so the two threads do not race on it. The pointer
    // is only compared afterwards, as its thread has ended.
    std::thread([&] { other = ExecutionMonitor::instanceForCurrentThread(); }).join();
    EXPECT_NE(other, nullptr);
    EXPECT_NE(other, monitor);
}

namespace {

// Shared by the test and the thread it cancels, hence the atomics. The flag inside says the
// monitored loop was reached; returned would become true only if execute came back to its caller.
struct CancelState
{
    std::atomic<bool> inside{false};
    std::atomic<bool> returned{false};
};

// glibc carries out a cancellation by unwinding the stack with a special exception that a
// catch-all handler sees too. A handler that swallowed it would make glibc abort the process, so
// the monitor has to let it travel on, and the line after execute is not reached.
void *runCancellable(void *argument)
{
    auto *state = static_cast<CancelState *>(argument);
    ExecutionMonitor::execute([state] {
        state->inside = true;
        for (;;) {
            // Cancellation is deferred by default: a request takes effect only at a cancellation
            // point such as this one.
            pthread_testcancel();
            usleep(1000);
        }
    });
    state->returned = true;
    return nullptr;
}

} // namespace

TEST(ExecutionMonitorTest, ForcedUnwindIsLoggedOnceAndPassesThrough)
{
    testkit::LogCapture log;
    CancelState state;
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, nullptr, &runCancellable, &state), 0);
    // A cancel sent earlier could end the thread before it entered execute, and then nothing would
    // be logged.
    while (!state.inside)
        usleep(1000);
    ASSERT_EQ(pthread_cancel(thread), 0);
    void *result = nullptr;
    ASSERT_EQ(pthread_join(thread, &result), 0);

    // A normal return would give nullptr, so this value shows that the unwinding ran to the end of
    // the thread.
    EXPECT_EQ(result, PTHREAD_CANCELED);
    EXPECT_FALSE(state.returned);
    EXPECT_EQ(log.messages(QtCriticalMsg),
              QStringList{QStringLiteral("Forced unwinding exception from glib")});
}

TEST(ExecutionMonitorTest, SignalAndCauseTables)
{
    EXPECT_EQ(ExecutionMonitorImplUnix::sigNum2String(SIGILL), "SIGILL");
    EXPECT_EQ(ExecutionMonitorImplUnix::sigNum2String(SIGBUS), "SIGBUS");
    EXPECT_EQ(ExecutionMonitorImplUnix::sigNum2String(SIGFPE), "SIGFPE");
    EXPECT_EQ(ExecutionMonitorImplUnix::sigNum2String(SIGSEGV), "SIGSEGV");
    // SIGABRT is a real signal but has no entry in the table, so it gets the same text as the
    // invalid number 0.
    EXPECT_EQ(ExecutionMonitorImplUnix::sigNum2String(SIGABRT), "Undefined");
    EXPECT_EQ(ExecutionMonitorImplUnix::sigNum2String(0), "Undefined");

    using Function = QString (*)(int);
    struct Table
    {
        Function function;
        // The position gives the code: texts[0] belongs to code 1, so the order of the strings
        // matters.
        QStringList texts; // codes 1, 2, ...
    };
    const Table tables[] = {
        {&ExecutionMonitorImplUnix::sigILLCode2String,
         {"illegal opcode", "illegal operand", "illegal addressing mode", "illegal trap",
          "privileged opcode", "privileged register", "co-processor error", "internal stack error"}},
        {&ExecutionMonitorImplUnix::sigFPECode2String,
         {"integer divide by zero", "integer overflow", "floating point divide by zero",
          "floating point overflow", "floating point underflow", "floating point inexact result",
          "invalid floating point operation", "subscript out of range"}},
        {&ExecutionMonitorImplUnix::sigBUSCode2String,
         {"invalid address alignment", "non-existent physical address",
          "object specific hardware error"}},
        {&ExecutionMonitorImplUnix::sigSEGVCode2String,
         {"address not mapped to object", "invalid permissions for mapped object"}},
    };
    for (const Table &table : tables) {
        for (int code = 1; code <= table.texts.size(); ++code)
            EXPECT_EQ(table.function(code), table.texts[code - 1]) << code;
        // Values on both sides of the table. For the SIGSEGV table with its two texts, the third
        // value is 3, the first code past the end.
        for (int code : {0, -6, int(table.texts.size()) + 1, 1000})
            EXPECT_EQ(table.function(code), "undefined") << code;
    }
    // The Linux code values the tables are built on.
    EXPECT_EQ(ILL_PRVREG, 6);
    EXPECT_EQ(FPE_FLTSUB, 8);
    EXPECT_EQ(BUS_OBJERR, 3);
    EXPECT_EQ(SEGV_ACCERR, 2);
}

TEST(StackFrameTest, DisplayTextAndDebugText)
{
    const void *small = reinterpret_cast<const void *>(quintptr(0x1a2b));
    const void *large = reinterpret_cast<const void *>(quintptr(0x7f00dead0000ULL));
    struct Case
    {
        StackFrame frame;
        QString displayText;
        QString toString;
    };
    const Case cases[] = {
        {StackFrame(small, "f(int)", "libx.so", QString(), 0), "libx.so - f(int)",
         "StackFrame[m_address=0x00001a2b, m_functionName=\"f(int)\", m_moduleName=\"libx.so\", "
         "m_sourceFileName=\"\", m_sourceLineNumber=0]"},
        {StackFrame(large, QString(), "app", QString(), 0), "app - 0x00007f00dead0000()",
         "StackFrame[m_address=0x00007f00dead0000, m_functionName=\"\", m_moduleName=\"app\", "
         "m_sourceFileName=\"\", m_sourceLineNumber=0]"},
        {StackFrame(nullptr, QString(), QString(), QString(), 0), "0x00000000()",
         "StackFrame[m_address=0x00000000, m_functionName=\"\", m_moduleName=\"\", "
         "m_sourceFileName=\"\", m_sourceLineNumber=0]"},
        {StackFrame(small, "g", QString(), "g.cpp", 42), "g, line: 42",
         "StackFrame[m_address=0x00001a2b, m_functionName=\"g\", m_moduleName=\"\", "
         "m_sourceFileName=\"g.cpp\", m_sourceLineNumber=42]"},
        {StackFrame(reinterpret_cast<const void *>(quintptr(0xFFFFFFFFu)), QString(), QString(),
                    QString(), 7),
         "0xffffffff()",
         "StackFrame[m_address=0xffffffff, m_functionName=\"\", m_moduleName=\"\", "
         "m_sourceFileName=\"\", m_sourceLineNumber=7]"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.frame.displayText(), c.displayText);
        EXPECT_EQ(c.frame.toString(), c.toString);
        // Holds even for the row with a null address and empty strings: a frame built from
        // explicit values does not count as null.
        EXPECT_FALSE(c.frame.isNull());
    }
}

TEST(StackWalkerTest, FrameCountingAndLimits)
{
    // ExecutionMonitor::dumpStack(0, max) walks max frames of which three are the
    // walker's own (walk, the two dumpStack levels), so four give exactly one line.
    EXPECT_EQ(ExecutionMonitor::dumpStack(0, 0), QString());
    EXPECT_EQ(ExecutionMonitor::dumpStack(0, -5), QString());
    EXPECT_EQ(ExecutionMonitor::dumpStack(0, 3), QString());
    const QString one = ExecutionMonitor::dumpStack(0, 4);
    EXPECT_FALSE(one.isEmpty());
    EXPECT_FALSE(one.contains(QLatin1Char('\n'))) << qPrintable(one);
    // Six frames less the walker's three leave three lines, joined by two newlines with none at
    // the end.
    EXPECT_EQ(ExecutionMonitor::dumpStack(0, 6).count(QLatin1Char('\n')), 2);

    // Calling walkStack directly leaves out one dumpStack level: only walk and walkStack itself
    // are dropped, so a limit of 3 gives the first frame.
    EXPECT_TRUE(StackWalker::walkStack(0, 2).isEmpty());
    EXPECT_EQ(StackWalker::walkStack(0, 3).size(), 1);
    // The frame above this function's own: one less for one more skipped.
    const QList<StackFrame> frames = StackWalker::walkStack(0, 10);
    // Skipped frames count against the limit too. Of 10 captured frames, 2 are the walker's own,
    // so at most 8 remain above and 7 here.
    const QList<StackFrame> skipped = StackWalker::walkStack(1, 10);
    ASSERT_GE(frames.size(), 3);
    EXPECT_EQ(skipped.size(), frames.size() - 1);
    // Compares the caller's frame, not this function's own: the two walkStack calls return to
    // different places in this function, so the addresses of its own frame differ.
    EXPECT_EQ(skipped[0].address(), frames[1].address());

    // The first frame is dumpStack's own: in the executable, where its symbol is not
    // exported, by address; in a shared core library by its demangled name.
    const QRegularExpression line(QStringLiteral("^(core_execution_monitor_tests - 0x[0-9a-f]{16}\\(\\)"
                                                 "|libcore\\.so - ExecutionMonitor::dumpStack\\(int, int\\))$"));
    EXPECT_TRUE(line.match(one).hasMatch()) << qPrintable(one);
}

namespace {

// Exists for the side effect of changing it; its value is not read.
std::atomic<int> g_depth{0};

// Builds a stack of depth + 1 frames of its own and walks it from the deepest one. Inlining would
// merge levels and make the stack shallower than the test needs.
__attribute__((noinline)) int recurseAndWalk(int depth, QList<StackFrame> *frames)
{
    if (depth == 0) {
        *frames = StackWalker::walkStack(0, 5000);
        return frames->size();
    }
    const int result = recurseAndWalk(depth - 1, frames);
    // Work after the recursive call keeps it from being a tail call, which an optimizer could turn
    // into a loop without a deep stack.
    g_depth.fetch_add(1, std::memory_order_relaxed);
    return result;
}

} // namespace

TEST(StackWalkerTest, WalksAtMost4096Frames)
{
    QList<StackFrame> frames;
    // Both the 4200 levels and the 5000 frames asked for exceed 4096, so neither of them can be
    // what limits the result.
    recurseAndWalk(4200, &frames);
    // 4096 captured, of which walk and walkStack are skipped.
    EXPECT_EQ(frames.size(), 4094);
}

TEST(StackWalkerTest, NamesSharedLibraryFramesWithDemangledSymbols)
{
    QObject object;
    QString stack;
    // A direct connection runs the lambda inside invokeMethod on this thread, so the Qt frames are
    // still on the stack when it is dumped. The newlines around the expected text make sure it is
    // a whole line.
    QMetaObject::invokeMethod(
        &object, [&] { stack = ExecutionMonitor::dumpStack(0, 64); }, Qt::DirectConnection);
    EXPECT_TRUE(stack.contains(QStringLiteral(
        "\nlibQt6Core.so.6 - QMetaObject::invokeMethodImpl(QObject*, QtPrivate::QSlotObjectBase*, "
        "Qt::ConnectionType, void*)\n")))
        << qPrintable(stack);
}

TEST(CoreCrashReporterTest, LogsTheReportUnquotedInCategoryCrash)
{
    testkit::LogCapture log;
    // Quotes and newlines are what QDebug would escape when it prints a QString in its default
    // form, so an equal message shows that the report went through raw.
    const QString report = QStringLiteral("line one\n\"quoted\"\nline three");
    CoreCrashReporter::onCrashReport(report);
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_EQ(log.lines()[0].type, QtCriticalMsg);
    EXPECT_EQ(log.lines()[0].category, QStringLiteral("crash"));
    EXPECT_EQ(log.lines()[0].message, report);

    log.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("crash.critical=false"));
    CoreCrashReporter::onCrashReport(report);
    // Filter rules apply to the whole process, so they are reset before the check, or later tests
    // would lose this category.
    QLoggingCategory::setFilterRules(QString());
    EXPECT_TRUE(log.lines().isEmpty());
}
