/*
 * Collects a report in one growing string; sections are only text, so the calls are neither
 * checked nor nested.
 */
#include "error_report/impl/ErrorReportWriter.h"

namespace error_report_impl {

void ErrorReportWriter::beginSection(const QString &title)
{
    m_text.append(QLatin1String("-------------------- "));
    m_text.append(title);
    m_text.append(QLatin1Char('\n'));
}

void ErrorReportWriter::append(const QString &key, const QString &value)
{
    // The line feed goes before the entry, so a blank line follows the title: "Title", "", "Key:
    // value".
    m_text.append(QLatin1Char('\n'));
    if (!key.isEmpty()) {
        m_text.append(key);
        m_text.append(QLatin1String(": "));
    }
    m_text.append(value);
}

void ErrorReportWriter::append(const QString &text)
{
    m_text.append(text);
}

void ErrorReportWriter::endSection()
{
    m_text.append(QLatin1String("\n\n"));
}

} // namespace error_report_impl
