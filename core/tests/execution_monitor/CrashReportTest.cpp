/*
 * Checks what a crashing process writes to stderr and which signal it finally dies from. Most
 * tests install a callback inside the child statement, run a faulting function under
 * ExecutionMonitor::execute() and match the output against a pattern built by reportPattern() or
 * stackOverflowPattern(). The expected signal is half of each check: a fault that no handler took
 * would end the child with its own signal, such as SIGSEGV, instead of SIGABRT. One test needs no
 * child and compares a thread's alternate signal stack before, during and after the life of a
 * monitor.
 */
#include "CoreCrashReporter.h"
#include "ExecutionMonitor.h"
#include "MonitoredThread.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

// Each test provokes a real fault in a child process (a death test): the program's own
// handlers must build the report, hand it to the callback and abort.

namespace {

// The sanitizers must leave the fatal signals to the program's handlers; the child
// processes inherit the environment.
void leaveFatalSignalsToTheProgram()
{
    static const char Options[] = "handle_segv=0:handle_sigill=0:handle_sigfpe=0:handle_sigbus=0";
    QByteArray options = qgetenv("ASAN_OPTIONS");
    // SetUp() calls this before each test of the fixture in the same process, so without this
    // check the options would be appended again every time.
    if (options.contains(Options))
        return;
    // Options already set by the caller are kept; a colon separates the entries of this variable.
    if (!options.isEmpty())
        options += ':';
    options += Options;
    // The sanitizer runtime reads the variable at its start-up, so the new value counts for
    // programs started from here on, not for the running one.
    qputenv("ASAN_OPTIONS", options);
}

// Writes the report between markers to stderr, where the death test matches it.
void installStderrCallback()
{
    ExecutionMonitor::setCrashReportCallbackFunction([](const QString &report) {
        // The death test only searches for its pattern somewhere in stderr. The markers tie both
        // ends down, so text added before or after the expected report makes the match fail.
        const QByteArray bytes = "<<<" + report.toUtf8() + ">>>";
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
        std::fflush(stderr);
    });
}

// Puts a backslash before each regex metacharacter, so "so.6" becomes "so\.6" and the dot matches
// only a dot. Going byte by byte is fine for UTF-8, as the bytes of a multi-byte character are
// never ASCII.
std::string regexEscaped(const QString &text)
{
    std::string out;
    for (const char c : text.toStdString()) {
        if (std::string_view("\\.[]{}()*+?^$|").find(c) != std::string_view::npos)
            out += '\\';
        out += c;
    }
    return out;
}

// The whole report around a stack of at least one line.
std::string reportPattern(const QString &message, const QString &thread,
                          const std::string &stackStart = std::string())
{
    // The message and thread are escaped here, but stackStart is inserted as it is, so callers
    // must pass a finished regex. At least one more character has to follow it: a stackStart
    // ending in a line feed therefore requires a further stack line. Stack lines may not be empty,
    // so the first blank line ends the stack and the closing sentence must come next.
    return regexEscaped(QStringLiteral("<<<Unable to continue because of a hardware or system "
                                       "error:\n\n\"")
                        + message + QStringLiteral("\"\n\nThread: ") + thread
                        + QStringLiteral("\n\nCall stack:\n"))
           + stackStart + "[^\n]+(\n[^\n]+)*"
           + regexEscaped(QStringLiteral("\n\nSorry, but this error is unrecoverable, application "
                                         "will be closed.>>>"));
}

// Faults raised by the processor, out of the sanitizers' sight.
__attribute__((noinline, no_sanitize("address", "undefined"))) int divide(int a, int b)
{
    // Volatile operands keep the compiler from seeing the zero and folding or dropping the
    // division; the processor has to execute it.
    volatile int dividend = a;
    volatile int divisor = b;
    return dividend / divisor;
}

__attribute__((noinline, no_sanitize("address", "undefined"))) void writeTo(volatile char *p)
{
    *p = 1;
}

__attribute__((noinline, no_sanitize("address", "undefined"))) char readFrom(const volatile char *p)
{
    // The volatile access keeps the load even though faultBeyondMappedFile() ignores the result.
    return *p;
}

// Volatile, so the compiler cannot conclude that the recursion has no end. Depth counts up from 0,
// and the stack runs out long before it could wrap round to -1.
volatile int g_recursionStop = -1;

// Unbounded in practice: g_recursionStop never matches, and the frame is not a tail call.
__attribute__((noinline, no_sanitize("address", "undefined"))) int recurseWithoutEnd(int depth)
{
    // Makes each call take at least 512 bytes of stack: 8 MiB, for example, are used up after
    // fewer than 16384 calls.
    volatile char frame[512];
    frame[depth % 512] = char(depth);
    if (depth == g_recursionStop)
        return 0;
    // Reading the frame after the inner call returns keeps it alive across the call, so the frames
    // pile up.
    return recurseWithoutEnd(depth + 1) + frame[depth % 512];
}

// A stack overflow hits the guard page (or the end of the growable main stack).
std::string stackOverflowPattern(const QString &thread)
{
    // The alternation stays outside regexEscaped() to keep its regex meaning. Writing to a guard
    // page is a permission error, while running past the limit of the main stack hits an unmapped
    // address.
    return regexEscaped(QStringLiteral("<<<Unable to continue because of a hardware or system error:\n\n\""
                                       "Signal SIGSEGV emited. Cause: "))
           + "(address not mapped to object|invalid permissions for mapped object)"
           + regexEscaped(QStringLiteral("\"\n\nThread: ") + thread + QStringLiteral("\n\nCall stack:\n"))
           + "[^\n]+(\n[^\n]+)*"
           + regexEscaped(QStringLiteral("\n\nSorry, but this error is unrecoverable, application will be closed.>>>"));
}

void faultOnReadOnlyPage()
{
    // The page exists but is only readable, so a write fails for its permissions and not for a
    // missing mapping.
    void *page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    writeTo(static_cast<char *>(page));
}

void faultBeyondMappedFile()
{
    QTemporaryFile file;
    // Returning without a fault lets the child statement finish alive, which EXPECT_EXIT counts as
    // a failure.
    if (!file.open())
        return;
    // An empty file mapped with a page: touching it is a bus error.
    void *page = mmap(nullptr, 4096, PROT_READ, MAP_SHARED, file.handle(), 0);
    readFrom(static_cast<const char *>(page));
}

} // namespace

class CrashReportTest : public ::testing::Test
{
protected:
    void SetUp() override { leaveFatalSignalsToTheProgram(); }
};

TEST_F(CrashReportTest, InvalidReadInTheMainThread)
{
    EXPECT_EXIT(
        {
            installStderrCallback();
            ExecutionMonitor::execute([] { ExecutionMonitor::simulateCrashInCurrentThread(); });
        },
        testing::KilledBySignal(SIGABRT),
        reportPattern(QStringLiteral("Signal SIGSEGV emited. Cause: address not mapped to object"),
                      QStringLiteral("Main Thread")));
}

TEST_F(CrashReportTest, WriteToReadOnlyMemory)
{
    EXPECT_EXIT(
        {
            installStderrCallback();
            ExecutionMonitor::execute(&faultOnReadOnlyPage);
        },
        testing::KilledBySignal(SIGABRT),
        reportPattern(
            QStringLiteral("Signal SIGSEGV emited. Cause: invalid permissions for mapped object"),
            QStringLiteral("Main Thread")));
}

TEST_F(CrashReportTest, IntegerDivisionByZero)
{
    EXPECT_EXIT(
        {
            installStderrCallback();
            ExecutionMonitor::execute([] { std::printf("%d", divide(1, 0)); });
        },
        testing::KilledBySignal(SIGABRT),
        reportPattern(QStringLiteral("Signal SIGFPE emited. Cause: integer divide by zero"),
                      QStringLiteral("Main Thread")));
}

#if defined(__x86_64__) || defined(__i386__)
TEST_F(CrashReportTest, IllegalInstruction)
{
    // ud2, which Linux reports as an illegal operand.
    EXPECT_EXIT(
        {
            installStderrCallback();
            ExecutionMonitor::execute([] { __builtin_trap(); });
        },
        testing::KilledBySignal(SIGABRT),
        reportPattern(QStringLiteral("Signal SIGILL emited. Cause: illegal operand"),
                      QStringLiteral("Main Thread")));
}
#endif

TEST_F(CrashReportTest, BusErrorBeyondTheEndOfAMappedFile)
{
    EXPECT_EXIT(
        {
            installStderrCallback();
            ExecutionMonitor::execute(&faultBeyondMappedFile);
        },
        testing::KilledBySignal(SIGABRT),
        reportPattern(QStringLiteral("Signal SIGBUS emited. Cause: non-existent physical address"),
                      QStringLiteral("Main Thread")));
}

// The thread signals itself, so the signal's code tells of a sent signal and not of a hardware
// fault, and the report has no cause to name. There is no execute() here:
// instanceForCurrentThread() alone has to be enough to get a report.
TEST_F(CrashReportTest, SignalSentByAnotherProcessHasNoKnownCause)
{
    EXPECT_EXIT(
        {
            installStderrCallback();
            ExecutionMonitor::instanceForCurrentThread();
            pthread_kill(pthread_self(), SIGBUS);
        },
        testing::KilledBySignal(SIGABRT),
        reportPattern(QStringLiteral("Signal SIGBUS emited. Cause: undefined"),
                      QStringLiteral("Main Thread")));
}

TEST_F(CrashReportTest, StackStartsAtTheFaultingFunctionWithItsDemangledName)
{
    // The fault happens inside an exported function of Qt, which dladdr can name.
    EXPECT_EXIT(
        {
            installStderrCallback();
            ExecutionMonitor::execute([] {
                // Address 16 lies in the first page, which is not mapped, and is not null, which
                // qstricmp() would handle without reading. Parsing it from text at run time hides
                // the constant from the compiler.
                const char *invalid = reinterpret_cast<const char *>(
                    quintptr(QByteArray("16").toULongLong()));
                std::printf("%d", qstricmp(invalid, "x"));
            });
        },
        testing::KilledBySignal(SIGABRT),
        reportPattern(QStringLiteral("Signal SIGSEGV emited. Cause: address not mapped to object"),
                      QStringLiteral("Main Thread"),
                      regexEscaped(QStringLiteral("libQt6Core.so.6 - qstricmp(char const*, char const*)\n"))));
}

TEST_F(CrashReportTest, WorkerThreadOfTheSimulation)
{
    // The fault happens in another thread, so the statement must not return first. The loop is
    // needed because pause() returns after a handled signal.
    EXPECT_EXIT(
        {
            installStderrCallback();
            ExecutionMonitor::simulateCrashInNewThread();
            for (;;)
                pause();
        },
        testing::KilledBySignal(SIGABRT),
        reportPattern(QStringLiteral("Signal SIGSEGV emited. Cause: address not mapped to object"),
                      QStringLiteral("ExecutionMonitorCrashSimulatorWorkerThread")));
}

TEST_F(CrashReportTest, NamedAndUnnamedThreads)
{
    // No object name is set here, and the report is expected to show "MonitoredThread"; the stack
    // overflow test sets "DeepThread" and expects that instead.
    EXPECT_EXIT(
        {
            installStderrCallback();
            // The fault comes from the thread's event loop, which runs under the monitor.
            auto *thread = new MonitoredThread;
            auto *worker = new QObject;
            worker->moveToThread(thread);
            thread->start();
            QMetaObject::invokeMethod(
                worker, [] { ExecutionMonitor::simulateCrashInCurrentThread(); },
                Qt::QueuedConnection);
            for (;;)
                pause();
        },
        testing::KilledBySignal(SIGABRT),
        reportPattern(QStringLiteral("Signal SIGSEGV emited. Cause: address not mapped to object"),
                      QStringLiteral("MonitoredThread")));

    EXPECT_EXIT(
        {
            installStderrCallback();
            std::thread([] {
                // A plain std::thread has no monitored event loop, so the call is wrapped in
                // execute() by hand. The thread line of the report is then expected to be empty.
                ExecutionMonitor::execute([] { ExecutionMonitor::simulateCrashInCurrentThread(); });
            }).join();
        },
        testing::KilledBySignal(SIGABRT),
        reportPattern(QStringLiteral("Signal SIGSEGV emited. Cause: address not mapped to object"),
                      QString()));
}

// A handler cannot run on a stack that is used up; without an alternate one the kernel would end
// the child with SIGSEGV. That stack belongs to a single thread, hence one case for the main
// thread and one for a worker.
TEST_F(CrashReportTest, StackOverflowIsReportedFromTheAlternateStack)
{
    EXPECT_EXIT(
        {
            installStderrCallback();
            ExecutionMonitor::execute([] { std::printf("%d", recurseWithoutEnd(0)); });
        },
        testing::KilledBySignal(SIGABRT), stackOverflowPattern(QStringLiteral("Main Thread")));

    EXPECT_EXIT(
        {
            installStderrCallback();
            auto *thread = new MonitoredThread;
            thread->setObjectName(QStringLiteral("DeepThread"));
            auto *worker = new QObject;
            worker->moveToThread(thread);
            thread->start();
            QMetaObject::invokeMethod(
                worker, [] { std::printf("%d", recurseWithoutEnd(0)); }, Qt::QueuedConnection);
            for (;;)
                pause();
        },
        testing::KilledBySignal(SIGABRT), stackOverflowPattern(QStringLiteral("DeepThread")));
}

// The two faults differ on purpose: the first is SIGFPE, so death by SIGSEGV shows that it was the
// callback's fault that ended the process.
TEST_F(CrashReportTest, FixedHeadReachesStderrBeforeAnythingThatMayFaultAgain)
{
    // A callback that faults itself stands for a fault inside the allocator or the
    // loader: the second fault kills the process, the head is already written.
    EXPECT_EXIT(
        {
            ExecutionMonitor::setCrashReportCallbackFunction(
                [](const QString &) { ExecutionMonitor::simulateCrashInCurrentThread(); });
            ExecutionMonitor::execute([] { std::printf("%d", divide(1, 0)); });
        },
        testing::KilledBySignal(SIGSEGV),
        regexEscaped(QStringLiteral("Unable to continue because of a hardware or system error:\n\n"
                                    "\"Signal SIGFPE emited. Cause: integer divide by zero\"\n")));
}

TEST(ExecutionMonitorAltStackTest, EachMonitorGivesItsThreadAnAlternateStackAndRestoresThePrevious)
{
    stack_t before {};
    stack_t during {};
    stack_t after {};
    // A new thread starts without a monitor from another test. With a null first argument
    // sigaltstack() only reads the current setting.
    std::thread([&] {
        sigaltstack(nullptr, &before);
        {
            ExecutionMonitor monitor;
            sigaltstack(nullptr, &during);
        }
        sigaltstack(nullptr, &after);
    }).join();
    EXPECT_EQ(during.ss_flags & SS_DISABLE, 0);
    EXPECT_NE(during.ss_sp, before.ss_sp);
    EXPECT_GE(during.ss_size, size_t(64 * 1024));
    // Compared with the earlier state and not with "disabled", as a runtime such as a sanitizer's
    // may have given the thread a stack of its own.
    EXPECT_EQ(after.ss_sp, before.ss_sp);
    EXPECT_EQ(after.ss_flags, before.ss_flags);
    EXPECT_EQ(after.ss_size, before.ss_size);
}

// The pattern expects a backslash followed by "n", not a line feed: regexEscaped() doubles the
// backslash so that it matches literally. It stops at the stack, whose lines vary.
TEST_F(CrashReportTest, WithoutCallbackTheReportIsLoggedQuoted)
{
    // The default message handler prints the quoted string with escaped line feeds.
    EXPECT_EXIT(
        {
            ExecutionMonitor::setCrashReportCallbackFunction({});
            ExecutionMonitor::execute([] { ExecutionMonitor::simulateCrashInCurrentThread(); });
        },
        testing::KilledBySignal(SIGABRT),
        regexEscaped(QStringLiteral("\"Unable to continue because of a hardware or system error:"
                                    "\\n\\n\\\"Signal SIGSEGV emited. Cause: address not mapped "
                                    "to object\\\"\\n\\nThread: Main Thread\\n\\nCall stack:\\n")));
}

// Here the line feeds are expected as real ones, so the report must be logged unquoted, after the
// category name.
TEST_F(CrashReportTest, CoreCrashReporterAsCallbackLogsInCategoryCrash)
{
    EXPECT_EXIT(
        {
            ExecutionMonitor::setCrashReportCallbackFunction(&CoreCrashReporter::onCrashReport);
            ExecutionMonitor::execute([] { ExecutionMonitor::simulateCrashInCurrentThread(); });
        },
        testing::KilledBySignal(SIGABRT),
        regexEscaped(QStringLiteral("crash: Unable to continue because of a hardware or system "
                                    "error:\n\n\"Signal SIGSEGV emited.")));
}

TEST_F(CrashReportTest, TheProcessAbortsAlsoWhenTheCallbackThrows)
{
    EXPECT_EXIT(
        {
            ExecutionMonitor::setCrashReportCallbackFunction([](const QString &) {
                std::fputs("callback ran\n", stderr);
                throw std::runtime_error("callback failed");
            });
            std::set_terminate([] {
                std::fputs("terminate\n", stderr);
                std::_Exit(3);
            });
            ExecutionMonitor::execute([] { ExecutionMonitor::simulateCrashInCurrentThread(); });
        },
        testing::KilledBySignal(SIGABRT), "callback ran");
}
