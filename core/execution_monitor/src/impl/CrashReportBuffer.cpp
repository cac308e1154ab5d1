/*
 * Sets one process-wide buffer aside before a crash and lends it to the first thread that asks.
 * reserve() builds and publishes it; acquire(), called in the signal handler, needs no lock and no
 * allocation. Ownership is not given back, as the crash path ends in abort.
 */
#include "impl/CrashReportBuffer.h"

#include "impl/StackWalkerImplUnix.h"

#include <execinfo.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace execution_monitor_impl {

namespace {

constexpr qsizetype ReportCapacity = 128 * 1024;
constexpr qsizetype NameCapacity = 16 * 1024;
constexpr size_t DemangleCapacity = 16 * 1024;

std::atomic<CrashReportBuffer *> g_buffer{nullptr};
std::atomic<pid_t> g_owner{0};

} // namespace

CrashReportBuffer::CrashReportBuffer()
{
    m_message.reserve(1024);
    m_report.reserve(ReportCapacity);
    m_functionName.reserve(NameCapacity);
    m_moduleName.reserve(NameCapacity);
    // From malloc, not new, because a demangler such as __cxa_demangle may realloc the buffer it
    // is given.
    m_demangled = static_cast<char *>(std::malloc(DemangleCapacity));
    m_demangledLength = m_demangled ? DemangleCapacity : 0;
    m_addresses = new void *[StackWalkerImplUnix::CaptureSlots];
}

void CrashReportBuffer::reserve()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The first backtrace loads the unwinder library, which allocates.
        void *warmUp[4];
        backtrace(warmUp, 4);
        g_buffer.store(new CrashReportBuffer, std::memory_order_release);
    });
}

CrashReportBuffer *CrashReportBuffer::acquire()
{
    CrashReportBuffer *buffer = g_buffer.load(std::memory_order_acquire);
    if (!buffer)
        return nullptr;
    const pid_t self = gettid();
    pid_t expected = 0;
    // Thread 71 swaps 0 for 71. A nested fault in 71 fails the swap but reads back 71 and gets the
    // buffer again; thread 72 also reads 71 and gets null.
    if (g_owner.compare_exchange_strong(expected, self) || expected == self)
        return buffer;
    return nullptr;
}

} // namespace execution_monitor_impl
