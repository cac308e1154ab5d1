#pragma once

#include <QByteArray>

#include <deque>

namespace application_logger_impl {

// The most recent log lines, oldest first, at most MaxSizeInBytes in all.
class LogTail
{
public:
    static constexpr qsizetype MaxSizeInBytes = 1024 * 1024;

    // Drops the oldest lines while the tail is too large; a line longer than the
    // bound empties the tail, itself included.
    void append(const QByteArray &line);
    qsizetype size() const { return m_size; }
    qsizetype lineCount() const { return qsizetype(m_lines.size()); }
    QByteArray join() const;

private:
    std::deque<QByteArray> m_lines;
    qsizetype m_size = 0;
};

} // namespace application_logger_impl
