/*
 * Keeps tokens in a list sorted by start position and finds them by ordinal or by text position.
 * The binary searches rely on the order that insert() maintains.
 */
#include "impl/SpellCheckerTextTokenCache.h"

#include <algorithm>

namespace spell_checker_impl {

namespace {

bool startsBefore(const SpellCheckerTextToken &token, qint64 position)
{
    return token.charRange().startIndex() < position;
}

} // namespace

void SpellCheckerTextTokenCache::insert(const SpellCheckerTextToken &token)
{
    const qint64 start = token.charRange().startIndex();
    // Tokens arrive in text order, so appending is the common case.
    if (m_tokens.isEmpty() || m_tokens.constLast().charRange().startIndex() < start) {
        m_tokens.append(token);
        return;
    }
    // Finds the first token that doesn't start before the new one, which is either the one to
    // replace or the place to insert at.
    const auto it = std::lower_bound(m_tokens.begin(), m_tokens.end(), start, startsBefore);
    if (it != m_tokens.end() && it->charRange().startIndex() == start)
        *it = token;
    else
        m_tokens.insert(it, token);
}

SpellCheckerTextToken SpellCheckerTextTokenCache::findTokenByIndex(qsizetype index) const
{
    return index >= 0 && index < m_tokens.size() ? m_tokens.at(index) : SpellCheckerTextToken();
}

qsizetype SpellCheckerTextTokenCache::getIndexByCursorPosition(qint64 position) const
{
    // With tokens starting at 0, 3 and 4, position 3 gives upper bound 2 and so ordinal 1; a
    // position before the first start gives -1.
    const auto it = std::upper_bound(m_tokens.begin(), m_tokens.end(), position,
                                     [](qint64 p, const SpellCheckerTextToken &token) {
                                         return p < token.charRange().startIndex();
                                     });
    return (it - m_tokens.begin()) - 1;
}

} // namespace spell_checker_impl
