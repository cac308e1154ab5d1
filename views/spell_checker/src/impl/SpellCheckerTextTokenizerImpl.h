#pragma once

#include "impl/SpellCheckerTextTokenCache.h"

#include <QList>
#include <QString>

namespace spell_checker_impl {

// The tokens of a text: web and e-mail addresses whole, the text between them cut into
// words and single separators. Every UTF-16 unit belongs to exactly one token.
class SpellCheckerTextTokenizerImpl
{
public:
    SpellCheckerTextTokenizerImpl(const QString &text, int cursorPosition);

    const QString &text() const { return m_text; }
    bool hasNextToken() const;
    SpellCheckerTextToken nextToken();
    void stepBack();
    int position() const;

    static bool isSeparator(char16_t unit);
    // The words and separators of a segment of normal text starting at startPosition.
    static QList<SpellCheckerTextToken> parseNormalTextToTokens(const QString &text, int startPosition);

private:
    QString m_text;
    SpellCheckerTextTokenCache m_cache;
    qsizetype m_currentIndex = 0;
};

} // namespace spell_checker_impl
