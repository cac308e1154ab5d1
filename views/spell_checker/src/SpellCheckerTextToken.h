#pragma once

#include "time_util/IndexRange.h"

#include <QString>

// One piece of a text as spell checking sees it: a word, a web address, an e-mail
// address or a single separator, with the UTF-16 range it covers in the text.
class SpellCheckerTextToken
{
public:
    enum TokenType : int {
        TokenTypeWord = 0,
        TokenTypeUrl = 1,
        TokenTypeEmailAddress = 2,
        TokenTypeSeparator = 3,
    };

    // The null token.
    SpellCheckerTextToken() = default;
    // The null token, after a critical log, when the text's length is not the range's.
    SpellCheckerTextToken(TokenType tokenType, const QString &data, const IndexRange &charRange);

    bool isNull() const { return m_isNull; }
    TokenType tokenType() const { return m_tokenType; }
    const QString &data() const { return m_data; }
    const IndexRange &charRange() const { return m_charRange; }

    bool operator==(const SpellCheckerTextToken &other) const;
    bool operator!=(const SpellCheckerTextToken &other) const { return !(*this == other); }

    static QString tokenTypeName(TokenType tokenType);
    QString toString() const;

private:
    bool m_isNull = true;
    TokenType m_tokenType = TokenTypeWord;
    QString m_data;
    IndexRange m_charRange;
};
