/*
 * Keeps a running byte total that bounds the queue in append and sizes the buffer in join.
 */
#include "application_logger/impl/LogTail.h"

namespace application_logger_impl {

void LogTail::append(const QByteArray &line)
{
    m_lines.push_back(line);
    m_size += line.size();
    while (m_size > MaxSizeInBytes && !m_lines.empty()) {
        // Must come before the pop, which destroys the front line.
        m_size -= m_lines.front().size();
        m_lines.pop_front();
    }
}

QByteArray LogTail::join() const
{
    QByteArray joined;
    joined.reserve(m_size);
    // Adds no separator, so line ends must already be in the lines.
    for (const QByteArray &line : m_lines)
        joined.append(line);
    return joined;
}

} // namespace application_logger_impl
