#pragma once

#include "SpellCheckerTextToken.h"

#include <QString>

#include <memory>

namespace spell_checker_impl {
class SpellCheckerTextTokenizerImpl;
}

// Reads the tokens of a text in order, from the token that holds a cursor position on.
// The tokens are found once, when the tokenizer is made; copies read independently.
// An empty (default-constructed) tokenizer has no tokens.
class SpellCheckerTextTokenizer
{
public:
    SpellCheckerTextTokenizer();
    SpellCheckerTextTokenizer(const QString &text, int cursorPosition);
    SpellCheckerTextTokenizer(const SpellCheckerTextTokenizer &other);
    SpellCheckerTextTokenizer &operator=(const SpellCheckerTextTokenizer &other);
    ~SpellCheckerTextTokenizer();

    const QString &text() const;
    // -1 when no token is left; else the start of the token after the next one (0 when
    // the next one is the last).
    int position() const;
    bool hasNextToken() const;
    SpellCheckerTextToken nextToken();
    void stepBack();

    static bool isSeparator(char16_t unit);

private:
    std::unique_ptr<spell_checker_impl::SpellCheckerTextTokenizerImpl> m_impl;
};
