/*
 * Captures return addresses with backtrace and resolves them to function and module names. walk
 * allocates as it goes and returns frame objects, while dumpStackInto and walkInto do the same
 * work in the memory of a CrashReportBuffer and append text. Both paths share resolve and count
 * frames from the function that calls backtrace, so adding or removing a function in between
 * shifts the result.
 */
#include "impl/StackWalkerImplUnix.h"

#include "impl/CrashReportBuffer.h"
#include "impl/StackFrameText.h"

#include <QStringDecoder>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace execution_monitor_impl {

namespace {

// The sanitizers intercept backtrace, which puts the interceptor's frame in front.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int InterceptorFrames = 1;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr int InterceptorFrames = 1;
#else
constexpr int InterceptorFrames = 0;
#endif
#else
// Slot 0 of a capture is then already the walker's own frame.
constexpr int InterceptorFrames = 0;
#endif

struct ResolvedFrame
{
    // Empty rather than null, since assignUtf8 calls strlen on it; the display text falls back to
    // the address.
    const char *functionName = "";
    const char *moduleName = "";
};

// Names of one return address as UTF-8. The demangled name lives in `demangled`, which
// __cxa_demangle grows with realloc when it is too small.
ResolvedFrame resolve(const void *address, char *&demangled, size_t &demangledLength)
{
    ResolvedFrame frame;
    Dl_info info;
    std::memset(&info, 0, sizeof info);
    if (dladdr(address, &info) == 0)
        return frame;
    if (info.dli_sname) {
        int status = -1;
        // The demangler may move the buffer, so the pointer it returns must replace the old one.
        // The name stays valid only until the next resolve with the same buffer.
        char *result = abi::__cxa_demangle(info.dli_sname, demangled, &demangledLength, &status);
        if (status == 0 && result) {
            demangled = result;
            frame.functionName = result;
        } else {
            // Names that are not mangled C++, such as "main", fail to demangle and are shown as
            // they are.
            frame.functionName = info.dli_sname;
        }
    }
    if (info.dli_fname) {
        // "/usr/lib/libm.so" becomes "libm.so".
        const char *slash = std::strrchr(info.dli_fname, '/');
        frame.moduleName = slash ? slash + 1 : info.dli_fname;
    }
    return frame;
}

// Decodes into the target's own storage; no allocation while it has the capacity.
void assignUtf8(QString &target, const char *utf8)
{
    const qsizetype length = qsizetype(std::strlen(utf8));
    QStringDecoder decoder(QStringDecoder::Utf8);
    // An upper bound; the second resize cuts the string to what was really decoded.
    target.resize(decoder.requiredSpace(length));
    QChar *end = decoder.appendToBuffer(target.data(), QByteArrayView(utf8, length));
    target.resize(end - target.constData());
}

} // namespace

EXECUTION_MONITOR_NOINLINE QList<StackFrame> StackWalkerImplUnix::walk(int first, int max)
{
    QList<StackFrame> frames;
    if (max <= 0)
        return frames;
    // The limit applies before the first frames are dropped: walk(3, 10) returns at most 7.
    const int size = max < MaxFrames ? max : MaxFrames;
    std::vector<void *> addresses(size_t(size + InterceptorFrames), nullptr);
    const int count = backtrace(addresses.data(), size + InterceptorFrames) - InterceptorFrames;
    EXECUTION_MONITOR_FRAME_BARRIER();
    if (count <= first)
        return frames;
    char *demangled = nullptr;
    size_t demangledLength = 0;
    frames.reserve(count - qMax(first, 0));
    // Counts raw slots. With first 3, count 8 and one interceptor frame it visits slots 4 to 8,
    // five frames.
    for (int i = qMax(first, 0) + InterceptorFrames; i < count + InterceptorFrames; ++i) {
        const ResolvedFrame names = resolve(addresses[size_t(i)], demangled, demangledLength);
        frames.append(StackFrame(addresses[size_t(i)], QString::fromUtf8(names.functionName),
                                 QString::fromUtf8(names.moduleName), QString(), 0));
    }
    // Still null if nothing was demangled, which free accepts.
    std::free(demangled);
    return frames;
}

EXECUTION_MONITOR_NOINLINE void StackWalkerImplUnix::dumpStackInto(QString &out, int first, int max,
                                                                   CrashReportBuffer &buffer)
{
    // This frame stands where StackWalkerImpl::dumpStack stands above walk, so the same `first`
    // selects the same frame on both paths.
    walkInto(out, first, max, buffer);
    EXECUTION_MONITOR_FRAME_BARRIER();
}

EXECUTION_MONITOR_NOINLINE void StackWalkerImplUnix::walkInto(QString &out, int first, int max,
                                                              CrashReportBuffer &buffer)
{
    if (max <= 0)
        return;
    const int size = max < MaxFrames ? max : MaxFrames;
    void **captured = buffer.addresses();
    std::memset(captured, 0, sizeof(void *) * size_t(size + InterceptorFrames));
    const int count = backtrace(captured, size + InterceptorFrames) - InterceptorFrames;
    EXECUTION_MONITOR_FRAME_BARRIER();
    void **addresses = captured + InterceptorFrames;
    const int start = qMax(first, 0);
    for (int i = start; i < count; ++i) {
        // The demangler's buffer stays in the CrashReportBuffer for later frames and is not freed
        // here.
        const ResolvedFrame names =
            resolve(addresses[i], buffer.m_demangled, buffer.m_demangledLength);
        assignUtf8(buffer.m_functionName, names.functionName);
        assignUtf8(buffer.m_moduleName, names.moduleName);
        // Separator before all but the first frame, as join does in dumpStack.
        if (i > start)
            out.append(QLatin1Char('\n'));
        StackFrameText::appendDisplayText(out, addresses[i], buffer.m_functionName,
                                          buffer.m_moduleName, QStringView(), 0);
    }
}

} // namespace execution_monitor_impl
