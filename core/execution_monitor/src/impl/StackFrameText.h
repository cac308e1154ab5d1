#pragma once

#include <QString>
#include <QStringView>

namespace execution_monitor_impl {

// Frame texts, appended without allocating when the target has the capacity: the
// fatal-signal handler writes its report with these into a buffer reserved in advance.
class StackFrameText
{
public:
    StackFrameText() = delete;

    // "0x" and lower-case hex digits, 8 of them up to 0xFFFFFFFF, else 16.
    static void appendAddressText(QString &out, const void *address);
    // "module - " (when known), the function name or the address text and "()", then
    // ", line: N" when a source file is known.
    static void appendDisplayText(QString &out, const void *address, QStringView functionName,
                                  QStringView moduleName, QStringView sourceFileName,
                                  int sourceLineNumber);
};

} // namespace execution_monitor_impl
