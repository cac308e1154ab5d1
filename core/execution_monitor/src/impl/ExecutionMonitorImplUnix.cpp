#include "impl/ExecutionMonitorImplUnix.h"

#include "impl/CrashReportBuffer.h"
#include "impl/StackWalkerImpl.h"

#include <QStringView>

#include <cstring>
#include <iterator>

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

QString rawString(QStringView text)
{
    return QString::fromRawData(text.data(), text.size());
}

template<size_t N>
QString causeText(const QStringView (&table)[N], int code)
{
    if (code >= 1 && size_t(code) <= N)
        return rawString(table[code - 1]);
    return rawString(u"undefined");
}

} // namespace

ExecutionMonitorImplUnix::ExecutionMonitorImplUnix()
{
    CrashReportBuffer::reserve();

    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = &ExecutionMonitorImplUnix::sigActionHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO;
    for (int signalNumber : {SIGSEGV, SIGILL, SIGFPE, SIGBUS})
        sigaction(signalNumber, &action, nullptr);
}

ExecutionMonitorImplUnix::~ExecutionMonitorImplUnix() = default;

EXECUTION_MONITOR_NOINLINE void ExecutionMonitorImplUnix::sigActionHandler(int signalNumber,
                                                                           siginfo_t *info,
                                                                           void *context)
{
    Q_UNUSED(context);
    CrashReportBuffer *buffer = CrashReportBuffer::acquire();
    QString ownMessage;
    QString &message = buffer ? buffer->m_message : ownMessage;
    message.resize(0);
    message.append(QLatin1String("Signal "));
    message.append(sigNum2String(signalNumber));
    message.append(QLatin1String(" emited. "));
    const int code = info ? info->si_code : 0;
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
