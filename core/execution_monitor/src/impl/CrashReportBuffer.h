#pragma once

#include <QString>

#include <cstddef>

namespace execution_monitor_impl {

// Memory for the fatal-signal handler, reserved when the handlers are installed, so
// that building a report needs no allocation but the demangler's own. One thread at a
// time owns it; a thread that faults while another one builds its report works with
// ordinary allocation instead. Never freed.
class CrashReportBuffer
{
public:
    // Reserves the buffer once per process and loads what backtrace loads lazily.
    static void reserve();
    // The buffer for the calling thread (again for a nested fault in the same thread),
    // or null when another thread holds it or nothing was reserved.
    static CrashReportBuffer *acquire();

    static constexpr size_t FixedTextCapacity = 512;

    void **addresses() { return m_addresses; }

    // The report's fixed head, assembled without allocation before anything else.
    char m_fixedText[FixedTextCapacity] = {};

    QString m_message;
    QString m_report;
    QString m_functionName;
    QString m_moduleName;
    char *m_demangled = nullptr;
    size_t m_demangledLength = 0;

private:
    CrashReportBuffer();

    void **m_addresses = nullptr;
};

} // namespace execution_monitor_impl
