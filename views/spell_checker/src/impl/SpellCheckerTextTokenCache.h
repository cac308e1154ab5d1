#pragma once

#include "SpellCheckerTextToken.h"

#include <QList>

namespace spell_checker_impl {

// The tokens of one text ordered by start position, one per position; a token's
// ordinal is its place in that order. Implicitly shared between copies.
class SpellCheckerTextTokenCache
{
public:
    // Replaces a token that starts at the same position.
    void insert(const SpellCheckerTextToken &token);
    qsizetype size() const { return m_tokens.size(); }
    bool isEmpty() const { return m_tokens.isEmpty(); }
    // The null token for an ordinal out of range.
    SpellCheckerTextToken findTokenByIndex(qsizetype index) const;
    // The ordinal of the last token that starts at or before the position; -1 when
    // there is none.
    qsizetype getIndexByCursorPosition(qint64 position) const;

private:
    QList<SpellCheckerTextToken> m_tokens;
};

} // namespace spell_checker_impl
