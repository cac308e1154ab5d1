#pragma once

#include <QByteArray>

namespace system_info_kit_impl {

// scanf-like reading of a "/proc" text: every step returns false, and leaves the
// position where it failed, when its input is not there.
class ProcTextScanner
{
public:
    explicit ProcTextScanner(const QByteArray &text) : m_text(text) {}

    bool atEnd() const { return m_position >= m_text.size(); }

    // Any white space, none included.
    void skipSpace();
    // One or more bytes other than a line feed, then the line feed when there is one.
    bool skipLine();
    // One or more bytes other than `delimiter` (line feeds included), then the delimiter.
    bool skipThrough(char delimiter);
    // Exactly one byte, whatever it is.
    bool skipByte();
    // White space, then one or more bytes that are not white space.
    bool skipWord();
    // White space, an optional sign and decimal digits that fit a signed 64-bit number.
    bool readInt64(qint64 *value);
    // White space and decimal digits, their value ignored.
    bool skipUnsigned();
    // One or more bytes up to (not including) the next line feed, at most `maxBytes`.
    bool readRestOfLine(qsizetype maxBytes, QByteArray *line);

private:
    static bool isSpace(char c);

    const QByteArray m_text;
    qsizetype m_position = 0;
};

} // namespace system_info_kit_impl
