/*
 * Holds the values of one log record and fills its derived texts when they are first asked for.
 */
#include "application_logger/LogEvent.h"

#include "application_logger/impl/LogEventUtil.h"

using application_logger_impl::LogEventUtil;

LogEvent::LogEvent(LogSeverity severity, const QString &category, const QString &file,
                   const QString &function, int line, int contextVersion, const QString &message,
                   qint64 msecsSinceEpoch)
    : m_isNull(false)
    , m_severity(severity)
    , m_category(category)
    , m_file(file)
    , m_function(function)
    , m_line(line)
    , m_contextVersion(contextVersion)
    , m_message(message)
    , m_msecsSinceEpoch(msecsSinceEpoch)
{
}

const QString &LogEvent::shortFunctionName() const
{
    // An empty cache means not yet computed, so a name that comes out empty is worked out again on
    // each call; the other two getters follow the same pattern.
    if (m_shortFunctionName.isEmpty())
        m_shortFunctionName = LogEventUtil::shortFunctionName(m_function);
    return m_shortFunctionName;
}

// The reference points into this event and must not outlive it.
const QByteArray &LogEvent::toUtf8PlainText() const
{
    if (m_utf8PlainText.isEmpty())
        m_utf8PlainText = LogEventUtil::toPlainText(*this).toUtf8();
    return m_utf8PlainText;
}

const QString &LogEvent::toHtml() const
{
    if (m_html.isEmpty())
        m_html = LogEventUtil::toHtml(*this);
    return m_html;
}
