#pragma once

#include <QStringView>

namespace href_tokenizer_impl {

// Finds the matches of the HTML anchor expression
//   <[Aa]\s[^>]*>.*?</[Aa]>
// (no options: "." stops at a line feed, \s is ASCII white space) exactly as the
// regular expression engine would, in time linear in the text. The engine retries the
// search for ">" and "</a>" from every "<a " and takes quadratic time on texts with
// many of them.
class HtmlLinkMatcher
{
public:
    explicit HtmlLinkMatcher(QStringView text);

    // The first match that starts at or after the index; false when there is none.
    // Successive calls must not go backwards.
    bool match(qsizetype from, qsizetype *start, qsizetype *end);

private:
    struct Search
    {
        qsizetype from = -1;
        qsizetype found = -1;
    };

    template <typename Predicate>
    qsizetype findForward(Search &search, qsizetype index, Predicate isMatch) const;

    QStringView m_text;
    Search m_tagEndSearch;
    Search m_closingTagSearch;
    Search m_lineFeedSearch;
};

} // namespace href_tokenizer_impl
