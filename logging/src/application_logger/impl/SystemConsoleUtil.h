#pragma once

#include "application_logger/LogSeverity.h"

#include <QByteArray>

namespace application_logger_impl {

class SystemConsoleUtil
{
public:
    SystemConsoleUtil() = delete;

    // Fatal, Critical and Warning lines to the standard error stream, the others to the
    // standard output, flushed; the bytes up to the first zero byte.
    static void write(LogSeverity severity, const QByteArray &line);
};

} // namespace application_logger_impl
