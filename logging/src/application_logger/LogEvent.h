#pragma once

#include "application_logger/LogSeverity.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>

namespace application_logger_impl {
class LogEventUtil;
}

// One log record. The short function name, the text line and the HTML form are
// computed on first use and cached; an event is not shared between threads while
// these are filled (queued receivers get copies).
class LogEvent
{
public:
    LogEvent() = default;
    LogEvent(LogSeverity severity, const QString &category, const QString &file,
             const QString &function, int line, int contextVersion, const QString &message,
             qint64 msecsSinceEpoch);

    bool isNull() const { return m_isNull; }
    LogSeverity severity() const { return m_severity; }
    const QString &category() const { return m_category; }
    const QString &file() const { return m_file; }
    const QString &function() const { return m_function; }
    int line() const { return m_line; }
    int contextVersion() const { return m_contextVersion; }
    const QString &message() const { return m_message; }
    qint64 msecsSinceEpoch() const { return m_msecsSinceEpoch; }

    const QString &shortFunctionName() const;
    // The text line in UTF-8, without line end.
    const QByteArray &toUtf8PlainText() const;
    const QString &toHtml() const;

private:
    friend class application_logger_impl::LogEventUtil;

    bool m_isNull = true;
    LogSeverity m_severity = LogSeverity::Fatal;
    QString m_category;
    QString m_file;
    QString m_function;
    qint32 m_line = 0;
    qint32 m_contextVersion = 0;
    QString m_message;
    qint64 m_msecsSinceEpoch = 0;
    mutable QString m_shortFunctionName;
    mutable QByteArray m_utf8PlainText;
    mutable QString m_html;
};

Q_DECLARE_METATYPE(LogEvent)
