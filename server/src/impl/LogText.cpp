/*
 * Turns outside text into one quoted piece of a log line. quotedForLog walks at most
 * MaxLoggedTextLength UTF-16 units: it copies valid surrogate pairs whole, gives common special
 * characters short escapes and asks needsEscape about the rest. Neither function keeps state.
 */
#include "impl/LogText.h"

namespace ombrix_server_impl {

namespace {

// Surrogates count here because quotedForLog has already taken the valid pairs, so one that gets
// this far stands alone.
bool needsEscape(char16_t c)
{
    return c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0) || c == 0x2028 || c == 0x2029
        || (c >= 0x200e && c <= 0x200f) || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069)
        || c == 0xfeff || QChar::isSurrogate(c);
}

} // namespace

QString quotedForLog(QStringView text)
{
    QString out;
    const qsizetype shown = qMin(text.size(), MaxLoggedTextLength);
    // Room for the text and its two quotes; escapes make the string grow beyond it.
    out.reserve(shown + 2);
    out.append(u'"');
    for (qsizetype i = 0; i < shown; ++i) {
        const char16_t c = text[i].unicode();
        // A valid surrogate pair is a character like any other.
        if (QChar::isHighSurrogate(c) && i + 1 < shown && QChar::isLowSurrogate(text[i + 1].unicode())) {
            out.append(text[i]).append(text[i + 1]);
            ++i;
            continue;
        }
        switch (c) {
        case u'\n':
            out.append(u"\\n");
            break;
        case u'\r':
            out.append(u"\\r");
            break;
        case u'\t':
            out.append(u"\\t");
            break;
        // Quote and backslash are escaped too, so that the closing quote and the escapes stay
        // unambiguous.
        case u'"':
            out.append(u"\\\"");
            break;
        case u'\\':
            out.append(u"\\\\");
            break;
        default:
            if (needsEscape(c))
                out.append(QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0')));
            else
                out.append(QChar(c));
        }
    }
    out.append(u'"');
    // The note stands outside the quotes, so text cannot imitate it, and gives the full length in
    // UTF-16 units.
    if (text.size() > shown)
        out.append(QStringLiteral("... (%1 characters)").arg(text.size()));
    return out;
}

} // namespace ombrix_server_impl
