/*
 * Catches SIGSEGV, SIGILL, SIGFPE and SIGBUS and turns them into a crash report. The first object
 * of the process installs the handler; every object also tries to give its thread an alternate
 * signal stack, which the destructor takes away. On a fault the handler writes a short head to
 * stderr, then builds the message and passes it to onUnhandledException(), which aborts. Create
 * and destroy an object on the same thread, because sigaltstack works per thread.
 */
#include "impl/ExecutionMonitorImplUnix.h"

#include "impl/CrashReportBuffer.h"
#include "impl/StackWalkerImpl.h"

#include <QStringView>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <iterator>
#include <mutex>

namespace execution_monitor_impl {

namespace {

// Texts by the Linux si_code values, starting at 1. Returned as raw-data strings, so
// that the signal handler does not allocate for them.
constexpr QStringView IllCauses[] = {
    u"illegal opcode",          u"illegal operand",       u"illegal addressing mode",
    u"illegal trap",            u"privileged opcode",     u"privileged register",
    u"co-processor error",      u"internal stack error",
};
constexpr QStringView FpeCauses[] = {
    u"integer divide by zero",          u"integer overflow",
    u"floating point divide by zero",   u"floating point overflow",
    u"floating point underflow",        u"floating point inexact result",
    u"invalid floating point operation", u"subscript out of range",
};
constexpr QStringView BusCauses[] = {
    u"invalid address alignment",
    u"non-existent physical address",
    u"object specific hardware error",
};
constexpr QStringView SegvCauses[] = {
    u"address not mapped to object",
    u"invalid permissions for mapped object",
};

// The characters are not copied, so the text must outlive the string; the literals passed here
// last as long as the program.
QString rawString(QStringView text)
{
    return QString::fromRawData(text.data(), text.size());
}

template<size_t N>
QString causeText(const QStringView (&table)[N], int code)
{
    // SIGSEGV with code 2 picks SegvCauses[1], "invalid permissions for mapped object"; code 3 is
    // past the two entries and gives "undefined". So does code 0, which a signal sent with kill()
    // carries.
    if (code >= 1 && size_t(code) <= N)
        return rawString(table[code - 1]);
    return rawString(u"undefined");
}

// Async-signal-safe text assembly into a fixed array: no allocation, no locale.
class FixedText
{
public:
    FixedText(char *data, size_t capacity) : m_data(data), m_capacity(capacity) {}

    void append(const char *text)
    {
        // Text beyond the capacity is cut off, and no terminator is stored: writeTo() goes by
        // m_size.
        while (*text && m_size < m_capacity)
            m_data[m_size++] = *text++;
    }
    // The cause texts are ASCII.
    void append(const QString &text)
    {
        for (const QChar c : text) {
            if (m_size == m_capacity)
                return;
            m_data[m_size++] = c.unicode() < 0x80 ? char(c.unicode()) : '?';
        }
    }
    void writeTo(int fd) const
    {
        size_t written = 0;
        while (written < m_size) {
            // write() may take just a part: if 60 of 100 bytes go out, the next round sends 40
            // from offset 60. An error ends the attempt.
            const ssize_t n = ::write(fd, m_data + written, m_size - written);
            if (n <= 0)
                return;
            written += size_t(n);
        }
    }

private:
    char *m_data;
    size_t m_capacity;
    size_t m_size = 0;
};

} // namespace

ExecutionMonitorImplUnix::ExecutionMonitorImplUnix()
{
    // Comes first so that the signals are still caught, on the normal stack, if the setup below
    // fails.
    installHandlersOnce();

    // A thread that has overflowed its own stack has no room left there for the handler, hence
    // separate memory.
    void *stack = mmap(nullptr, AltStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (stack == MAP_FAILED)
        return;
    stack_t altStack {};
    altStack.ss_sp = stack;
    altStack.ss_size = AltStackSize;
    altStack.ss_flags = 0;
    if (sigaltstack(&altStack, &m_previousAltStack) != 0) {
        munmap(stack, AltStackSize);
        return;
    }
    // Set after full success, so the destructor has nothing to undo after a failed setup.
    m_altStack = stack;
    m_hasAltStack = true;
}

ExecutionMonitorImplUnix::~ExecutionMonitorImplUnix()
{
    if (!m_hasAltStack)
        return;
    // The thread's current alternate stack is ours only while nobody replaced it.
    stack_t current {};
    if (sigaltstack(nullptr, &current) == 0 && current.ss_sp == m_altStack) {
        // Restore the earlier stack or disable ours before munmap; otherwise a later signal would
        // be delivered onto unmapped memory.
        if ((m_previousAltStack.ss_flags & SS_DISABLE) == 0 && m_previousAltStack.ss_sp)
            sigaltstack(&m_previousAltStack, nullptr);
        else {
            stack_t disabled {};
            disabled.ss_flags = SS_DISABLE;
            sigaltstack(&disabled, nullptr);
        }
        munmap(m_altStack, AltStackSize);
    }
}

void ExecutionMonitorImplUnix::installHandlersOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Reserved before the handler goes in, since the handler asks for this buffer at once and
        // should not have to allocate.
        CrashReportBuffer::reserve();
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_sigaction = &ExecutionMonitorImplUnix::sigActionHandler;
        // With an empty mask and no SA_NODEFER, the signal being handled is blocked but the other
        // three are not. One of those can nest, and acquire() gives it the same buffer; a repeated
        // fault with the same signal makes the kernel end the process.
        sigemptyset(&action.sa_mask);
        // SA_SIGINFO selects the three-argument handler and supplies si_code; SA_ONSTACK moves it
        // to the alternate stack, where the thread has one.
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        for (int signalNumber : {SIGSEGV, SIGILL, SIGFPE, SIGBUS})
            sigaction(signalNumber, &action, nullptr);
    });
}

EXECUTION_MONITOR_NOINLINE void ExecutionMonitorImplUnix::sigActionHandler(int signalNumber,
                                                                           siginfo_t *info,
                                                                           void *context)
{
    Q_UNUSED(context);
    const int code = info ? info->si_code : 0;
    CrashReportBuffer *buffer = CrashReportBuffer::acquire();

    // The fixed part of the report first, with nothing but writes: a fault inside the
    // allocator or the loader still leaves this much on stderr.
    char ownFixedText[CrashReportBuffer::FixedTextCapacity];
    // The fallback array lies on the stack, so this part needs no allocation even while another
    // thread holds the buffer.
    FixedText fixed(buffer ? buffer->m_fixedText : ownFixedText, CrashReportBuffer::FixedTextCapacity);
    fixed.append("Unable to continue because of a hardware or system error:\n\n\"Signal ");
    fixed.append(sigNum2String(signalNumber));
    fixed.append(" emited. ");
    // A code has meaning only together with its signal: 1 is "illegal opcode" for SIGILL but
    // "integer divide by zero" for SIGFPE.
    switch (signalNumber) {
    case SIGILL:
        fixed.append("Cause: ");
        fixed.append(sigILLCode2String(code));
        break;
    case SIGBUS:
        fixed.append("Cause: ");
        fixed.append(sigBUSCode2String(code));
        break;
    case SIGFPE:
        fixed.append("Cause: ");
        fixed.append(sigFPECode2String(code));
        break;
    case SIGSEGV:
        fixed.append("Cause: ");
        fixed.append(sigSEGVCode2String(code));
        break;
    default:
        fixed.append("Cause undefined");
        break;
    }
    fixed.append("\"\n");
    fixed.writeTo(STDERR_FILENO);

    // The same sentence again, now as a QString for the full report, for example "Signal SIGSEGV
    // emited. Cause: address not mapped to object". It follows the stderr output because this
    // string may have to allocate.
    QString ownMessage;
    QString &message = buffer ? buffer->m_message : ownMessage;
    message.resize(0);
    message.append(QLatin1String("Signal "));
    message.append(sigNum2String(signalNumber));
    message.append(QLatin1String(" emited. "));
    switch (signalNumber) {
    case SIGILL:
        message.append(QLatin1String("Cause: "));
        message.append(sigILLCode2String(code));
        break;
    case SIGBUS:
        message.append(QLatin1String("Cause: "));
        message.append(sigBUSCode2String(code));
        break;
    case SIGFPE:
        message.append(QLatin1String("Cause: "));
        message.append(sigFPECode2String(code));
        break;
    case SIGSEGV:
        message.append(QLatin1String("Cause: "));
        message.append(sigSEGVCode2String(code));
        break;
    default:
        message.append(QLatin1String("Cause undefined"));
        break;
    }
    onUnhandledException(message, nullptr);
    // The stack walk skips this frame by count, so the call above must not replace it.
    EXECUTION_MONITOR_FRAME_BARRIER();
}

QString ExecutionMonitorImplUnix::sigNum2String(int signalNumber)
{
    switch (signalNumber) {
    case SIGILL:
        return rawString(u"SIGILL");
    case SIGBUS:
        return rawString(u"SIGBUS");
    case SIGFPE:
        return rawString(u"SIGFPE");
    case SIGSEGV:
        return rawString(u"SIGSEGV");
    default:
        return rawString(u"Undefined");
    }
}

QString ExecutionMonitorImplUnix::sigILLCode2String(int code)
{
    return causeText(IllCauses, code);
}

QString ExecutionMonitorImplUnix::sigFPECode2String(int code)
{
    return causeText(FpeCauses, code);
}

QString ExecutionMonitorImplUnix::sigBUSCode2String(int code)
{
    return causeText(BusCauses, code);
}

QString ExecutionMonitorImplUnix::sigSEGVCode2String(int code)
{
    return causeText(SegvCauses, code);
}

} // namespace execution_monitor_impl
