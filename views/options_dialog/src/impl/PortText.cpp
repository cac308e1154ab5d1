/*
 * Turns typed text into a port, checking the characters first and the range last.
 */
#include "impl/PortText.h"

namespace options_dialog_impl {

quint16 portFromText(const QString &text)
{
    const QString trimmed = text.trimmed();
    for (const QChar c : trimmed) {
        // isDigit() also accepts digits of other scripts; the second test leaves only 0 to 9. A
        // sign fails too, so "-1" gives 0.
        if (!c.isDigit() || c.unicode() > '9')
            return 0;
    }
    bool ok = false;
    // Empty text passes the loop but fails here, leaving ok false.
    const uint value = trimmed.toUInt(&ok, 10);
    return ok && value <= 65535 ? quint16(value) : quint16(0);
}

} // namespace options_dialog_impl
