/*
 * Walks the text from one "<" to the next and tests each for an anchor element. match() asks
 * findForward() for the next ">", then for the next "</a>" and line feed after it; each of the
 * three targets has its own remembered search, kept across candidates and calls. Indexes that only
 * rise let those searches skip stretches already scanned.
 */
#include "href_tokenizer/impl/HtmlLinkMatcher.h"

namespace href_tokenizer_impl {

namespace {

// \s without Unicode properties.
bool isAsciiSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || (u >= 0x09 && u <= 0x0D);
}

bool isA(QChar c)
{
    return c == u'a' || c == u'A';
}

} // namespace

HtmlLinkMatcher::HtmlLinkMatcher(QStringView text)
    : m_text(text)
{
}

template <typename Predicate>
qsizetype HtmlLinkMatcher::findForward(Search &search, qsizetype index, Predicate isMatch) const
{
    // Nothing between from and found matched, so an index in that range has the same answer: after
    // a search from 5 that found 20, index 12 gives 20 without a scan. A found equal to the text
    // size means no match, and is remembered too.
    if (search.from >= 0 && index >= search.from && index <= search.found)
        return search.found;
    qsizetype i = index;
    const qsizetype size = m_text.size();
    while (i < size && !isMatch(i))
        ++i;
    search.from = index;
    search.found = i;
    return i;
}

bool HtmlLinkMatcher::match(qsizetype from, qsizetype *start, qsizetype *end)
{
    const qsizetype size = m_text.size();
    const auto isTagEnd = [this](qsizetype i) { return m_text[i] == u'>'; };
    const auto isLineFeed = [this](qsizetype i) { return m_text[i] == u'\n'; };
    const auto isClosingTag = [this, size](qsizetype i) {
        return i + 3 < size && m_text[i] == u'<' && m_text[i + 1] == u'/' && isA(m_text[i + 2])
            && m_text[i + 3] == u'>';
    };

    for (qsizetype i = from; i + 2 < size;) {
        const qsizetype open = m_text.indexOf(u'<', i);
        if (open < 0 || open + 2 >= size)
            return false;
        if (isA(m_text[open + 1]) && isAsciiSpace(m_text[open + 2])) {
            const qsizetype tagEnd = findForward(m_tagEndSearch, open + 3, isTagEnd);
            if (tagEnd >= size)
                return false; // no later "<a " has a ">" either
            const qsizetype closingTag = findForward(m_closingTagSearch, tagEnd + 1, isClosingTag);
            if (closingTag >= size)
                return false;
            const qsizetype lineFeed = findForward(m_lineFeedSearch, tagEnd + 1, isLineFeed);
            // The nearest "</a>" suffices, because a line feed before it also precedes each later
            // one. Without a line feed the search gives the text size, which is greater than
            // closingTag.
            if (lineFeed > closingTag) {
                *start = open;
                *end = closingTag + 4;
                return true;
            }
        }
        i = open + 1;
    }
    return false;
}

} // namespace href_tokenizer_impl
