#pragma once

#include "application_logger/LogEvent.h"
#include "application_logger/LogSeverity.h"

#include <QString>
#include <QtGlobal>

namespace application_logger_impl {

class ContextTextCache;

// Turns Qt messages into events and events into their text line and HTML form.
class LogEventUtil
{
public:
    LogEventUtil() = delete;

    static LogSeverity toLogSeverity(QtMsgType type);
    static LogEvent createLogEvent(QtMsgType type, const QMessageLogContext &context,
                                   const QString &message);
    // The same, with the context's texts taken from `cache` (under the logger's lock).
    static LogEvent createLogEvent(QtMsgType type, const QMessageLogContext &context,
                                   const QString &message, ContextTextCache *cache);
    // "void a::B::f(int)" -> "B::f".
    static QString shortFunctionName(const QString &function);
    // The local time of the event as "hh:mm:ss:zzz".
    static QString timeText(qint64 msecsSinceEpoch);
    static QString toPlainText(const LogEvent &event);
    static QString toHtml(const LogEvent &event);
    static QString toSeverityHtmlStyle(LogSeverity severity);
};

} // namespace application_logger_impl
