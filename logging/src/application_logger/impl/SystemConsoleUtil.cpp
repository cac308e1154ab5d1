/*
 * Writes one log line to one of the two standard streams, picked by its severity.
 */
#include "application_logger/impl/SystemConsoleUtil.h"

#include <cstdio>
#include <cstring>

namespace application_logger_impl {

void SystemConsoleUtil::write(LogSeverity severity, const QByteArray &line)
{
    const char *data = line.constData();
    const size_t length = strnlen(data, size_t(line.size()));
    if (severity.passes(LogSeverity::Warning)) {
        std::fwrite(data, 1, length, stderr);
    } else {
        std::fwrite(data, 1, length, stdout);
        // Standard output may be fully buffered; standard error is not, and needs no flush.
        std::fflush(stdout);
    }
}

} // namespace application_logger_impl
