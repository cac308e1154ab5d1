// The logger's stored configuration (its byte form and hexadecimal text, read from the
// settings file), the filter text the user types, and the forms of a log line built
// from any message and function signature. Everything read back must round-trip;
// nothing may fault or hang.
#include "application_logger/ApplicationLoggerConfig.h"
#include "application_logger/LogEvent.h"
#include "application_logger/impl/ConfigUtil.h"
#include "application_logger/impl/LogEventFilter.h"
#include "application_logger/impl/LogEventUtil.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

using application_logger_impl::ConfigUtil;
using application_logger_impl::LogEventFilter;
using application_logger_impl::LogEventUtil;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

void checkRoundTrip(const ApplicationLoggerConfig &config)
{
    if (config.isNull())
        return;
    check(ConfigUtil::fromByteArray(ConfigUtil::toByteArray(config)) == config);
    check(ApplicationLoggerConfig::fromHex(config.toHex()) == config);
    check(config.logFileMaximumSizeInBytes() >= ApplicationLoggerConfig::MinLogFileSizeInBytes);
    check(config.logFileMaximumSizeInBytes() <= ApplicationLoggerConfig::MaxLogFileSizeInBytes);
    check(config.logFilesMaximumNumber() >= ApplicationLoggerConfig::MinLogFilesNumber);
    check(config.logFilesMaximumNumber() <= ApplicationLoggerConfig::MaxLogFilesNumber);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QtMessageHandler previous = qInstallMessageHandler(quiet);
    Q_UNUSED(previous);
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);

    checkRoundTrip(ConfigUtil::fromByteArray(bytes));
    checkRoundTrip(ApplicationLoggerConfig::fromHex(text));

    // The first line is taken as a function signature, the rest as the filter text.
    const QString signature = text.section(QLatin1Char('\n'), 0, 0).left(1000);
    const LogEventFilter filter(text.left(4000));
    const QString shortName = LogEventUtil::shortFunctionName(signature);
    filter.isMatch(shortName);
    filter.isMatch(signature);

    const LogEvent event(LogSeverity::fromInt(size % 7), QStringLiteral("default"), QString(), signature, int(size),
                         2, text, qint64(size) * 7919);
    check(!event.toUtf8PlainText().contains("[pre]"));
    check(event.toHtml().size() >= text.size() / 2);
    return 0;
}
