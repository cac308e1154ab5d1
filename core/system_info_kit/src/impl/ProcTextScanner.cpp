/*
 * Reads a text front to back through one position that the steps share and move, so a parser is a
 * chain of calls in the order of the text's layout. A failed step does not rewind, so callers stop
 * at the first failure or go on from there.
 */
#include "impl/ProcTextScanner.h"

#include <limits>

namespace system_info_kit_impl {

bool ProcTextScanner::isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void ProcTextScanner::skipSpace()
{
    while (!atEnd() && isSpace(m_text.at(m_position)))
        ++m_position;
}

bool ProcTextScanner::skipLine()
{
    const qsizetype start = m_position;
    while (!atEnd() && m_text.at(m_position) != '\n')
        ++m_position;
    // At an empty line nothing is skipped and the step fails, so callers pass such lines with
    // skipSpace() first.
    if (m_position == start)
        return false;
    if (!atEnd())
        ++m_position;
    return true;
}

bool ProcTextScanner::skipThrough(char delimiter)
{
    const qsizetype start = m_position;
    while (!atEnd() && m_text.at(m_position) != delimiter)
        ++m_position;
    if (m_position == start || atEnd())
        return false;
    ++m_position;
    return true;
}

bool ProcTextScanner::skipByte()
{
    if (atEnd())
        return false;
    ++m_position;
    return true;
}

bool ProcTextScanner::skipWord()
{
    skipSpace();
    const qsizetype start = m_position;
    while (!atEnd() && !isSpace(m_text.at(m_position)))
        ++m_position;
    return m_position > start;
}

bool ProcTextScanner::readInt64(qint64 *value)
{
    skipSpace();
    // Works on a local position, so that a malformed number leaves m_position at its sign or first
    // digit and *value untouched.
    qsizetype position = m_position;
    bool negative = false;
    if (position < m_text.size() && (m_text.at(position) == '-' || m_text.at(position) == '+')) {
        negative = m_text.at(position) == '-';
        ++position;
    }
    const qsizetype digitsStart = position;
    // Accumulated as a negative number, whose range holds the smallest value too.
    qint64 result = 0;
    constexpr qint64 Min = std::numeric_limits<qint64>::min();
    while (position < m_text.size() && m_text.at(position) >= '0' && m_text.at(position) <= '9') {
        const int digit = m_text.at(position) - '0';
        // Tests before multiplying, since signed overflow is undefined. With result
        // -922337203685477580 a digit 8 passes and gives exactly Min; for a 9 the bound is
        // -922337203685477579, so the number is refused.
        if (result < (Min + digit) / 10)
            return false;
        result = result * 10 - digit;
        ++position;
    }
    if (position == digitsStart)
        return false;
    if (!negative) {
        // The smallest value has no positive counterpart, so 9223372036854775808 fails without a
        // minus sign.
        if (result == Min)
            return false;
        result = -result;
    }
    m_position = position;
    *value = result;
    return true;
}

bool ProcTextScanner::skipUnsigned()
{
    skipSpace();
    const qsizetype start = m_position;
    while (!atEnd() && m_text.at(m_position) >= '0' && m_text.at(m_position) <= '9')
        ++m_position;
    return m_position > start;
}

bool ProcTextScanner::readRestOfLine(qsizetype maxBytes, QByteArray *line)
{
    const qsizetype start = m_position;
    // Bytes beyond maxBytes stay unread, for the next step to find.
    while (!atEnd() && m_text.at(m_position) != '\n' && m_position - start < maxBytes)
        ++m_position;
    if (m_position == start)
        return false;
    *line = m_text.mid(start, m_position - start);
    return true;
}

} // namespace system_info_kit_impl
