#include "href_tokenizer/impl/EmailAddressMatcher.h"

#include <QChar>

namespace href_tokenizer_impl {

namespace {

// The code point that starts at index (a lone surrogate stands for itself) and its
// length in UTF-16 units.
char32_t codePointAt(QStringView text, qsizetype index, int *length)
{
    const QChar c = text[index];
    if (c.isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate()) {
        *length = 2;
        return QChar::surrogateToUcs4(c, text[index + 1]);
    }
    *length = 1;
    return c.unicode();
}

// The code point that ends just before index.
char32_t codePointBefore(QStringView text, qsizetype index, int *length)
{
    const QChar c = text[index - 1];
    if (c.isLowSurrogate() && index - 2 >= 0 && text[index - 2].isHighSurrogate()) {
        *length = 2;
        return QChar::surrogateToUcs4(text[index - 2], c);
    }
    *length = 1;
    return c.unicode();
}

// \w with Unicode properties: letters, numbers and the underscore.
bool isWord(char32_t c)
{
    return c == U'_' || QChar::isLetterOrNumber(c);
}

// [\w._%+-]
bool isLocalPartChar(char32_t c)
{
    return isWord(c) || c == U'.' || c == U'%' || c == U'+' || c == U'-';
}

// [\w.-]
bool isDomainChar(char32_t c)
{
    return isWord(c) || c == U'.' || c == U'-';
}

bool isMailtoAt(QStringView text, qsizetype index)
{
    return index >= 0 && index + 7 <= text.size()
        && text.sliced(index, 7).compare(u"mailto:", Qt::CaseInsensitive) == 0;
}

} // namespace

EmailAddressMatcher::EmailAddressMatcher(QStringView text)
    : m_text(text)
{
}

bool EmailAddressMatcher::isBoundaryAt(qsizetype index) const
{
    int length = 0;
    const bool wordBefore = index > 0 && isWord(codePointBefore(m_text, index, &length));
    const bool wordAfter = index < m_text.size() && isWord(codePointAt(m_text, index, &length));
    return wordBefore != wordAfter;
}

// [\w.-]+\.[\w]{1,16}\b after the "@" at index at: the greedy run of domain
// characters gives back until a dot is followed by a whole word of 1 to 16 characters.
bool EmailAddressMatcher::matchDomain(qsizetype at, qsizetype *end, qsizetype *runEnd) const
{
    const qsizetype size = m_text.size();
    qsizetype e = at + 1;
    while (e < size) {
        int length = 0;
        if (!isDomainChar(codePointAt(m_text, e, &length)))
            break;
        e += length;
    }
    *runEnd = e;

    // Walk back from the end of the run; wordUnits and wordChars measure the word
    // that follows the current position.
    qsizetype i = e;
    qsizetype wordEnd = e;
    int wordChars = 0;
    while (i > at + 1) {
        int length = 0;
        const char32_t c = codePointBefore(m_text, i, &length);
        const qsizetype position = i - length;
        if (isWord(c)) {
            if (wordChars == 0)
                wordEnd = i;
            ++wordChars;
        } else {
            if (c == U'.' && position > at + 1 && wordChars >= 1 && wordChars <= 16) {
                *end = wordEnd;
                return true;
            }
            wordChars = 0;
        }
        i = position;
    }
    return false;
}

bool EmailAddressMatcher::match(qsizetype from, qsizetype *start, qsizetype *end) const
{
    const qsizetype size = m_text.size();
    qsizetype at = from;
    for (;;) {
        at = m_text.indexOf(u'@', at);
        if (at < 0)
            return false;
        qsizetype domainEnd = 0;
        qsizetype domainRunEnd = at + 1;
        if (matchDomain(at, &domainEnd, &domainRunEnd)) {
            // The local part is the run of its characters that ends at the "@"; it may not
            // start before the search start.
            qsizetype runStart = at;
            while (runStart > from) {
                int length = 0;
                if (!isLocalPartChar(codePointBefore(m_text, runStart, &length)))
                    break;
                runStart -= length;
            }
            if (runStart < at) {
                const qsizetype mailtoStart = runStart - 7;
                if (mailtoStart >= from && isMailtoAt(m_text, mailtoStart) && isBoundaryAt(mailtoStart)) {
                    *start = mailtoStart;
                    *end = domainEnd;
                    return true;
                }
                for (qsizetype i = runStart; i < at;) {
                    if (isBoundaryAt(i)) {
                        *start = i;
                        *end = domainEnd;
                        return true;
                    }
                    int length = 0;
                    codePointAt(m_text, i, &length);
                    i += length;
                }
            }
        }
        // No "@" lies inside the domain run.
        at = qMax(at + 1, domainRunEnd);
        if (at >= size)
            return false;
    }
}

} // namespace href_tokenizer_impl
