#pragma once

#include <QStringView>

namespace href_tokenizer_impl {

// Finds the matches of the e-mail address expression
//   \b(mailto:)?[\w._%+-]+@[\w.-]+\.[\w]{1,16}\b
// (case-insensitive, Unicode properties) exactly as the regular expression engine
// would, in time linear in the text: the engine itself retries every start of a long
// run of word characters and dots, which takes quadratic time on such runs.
class EmailAddressMatcher
{
public:
    explicit EmailAddressMatcher(QStringView text);

    // The first match that starts at or after the index; false when there is none.
    bool match(qsizetype from, qsizetype *start, qsizetype *end) const;

private:
    bool isBoundaryAt(qsizetype index) const;
    bool matchDomain(qsizetype at, qsizetype *end, qsizetype *runEnd) const;

    QStringView m_text;
};

} // namespace href_tokenizer_impl
