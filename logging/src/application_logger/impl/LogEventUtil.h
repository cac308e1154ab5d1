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

    // The CSS colours of the HTML form. The light ones, the form's own, suit a light
    // background; on a dark one they read at a contrast of 1.3 to 1.9, so the dark ones
    // are lighter hues of the same kinds.
    struct HtmlColors
    {
        QString time;
        QString networkErrorTag;
        QString preformatted;
        // Indexed by LogSeverity::Value.
        QString severityStyles[5];
    };
    static const HtmlColors &lightHtmlColors();
    static const HtmlColors &darkHtmlColors();

    static QString toHtml(const LogEvent &event);
    static QString toHtml(const LogEvent &event, const HtmlColors &colors);
    static QString toSeverityHtmlStyle(LogSeverity severity);
    static QString toSeverityHtmlStyle(LogSeverity severity, const HtmlColors &colors);
};

} // namespace application_logger_impl
