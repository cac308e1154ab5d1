#pragma once

#include <QString>

namespace error_report_impl {

// Builds the text of an error report: titled sections of "key: value" entries, with
// single line feeds.
class ErrorReportWriter
{
public:
    ErrorReportWriter() = default;

    void beginSection(const QString &title);
    // A line feed, "key: " unless the key is empty, and the value.
    void append(const QString &key, const QString &value);
    void append(const QString &text);
    void endSection();

    const QString &text() const { return m_text; }

private:
    QString m_text;
};

} // namespace error_report_impl
