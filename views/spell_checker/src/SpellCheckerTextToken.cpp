/*
 * Makes, compares and prints tokens. A token is either null or holds text exactly as long as its
 * range; the constructor ensures this by setting the members only after the lengths have been
 * found equal.
 */
#include "SpellCheckerTextToken.h"

#include <QDebug>

SpellCheckerTextToken::SpellCheckerTextToken(TokenType tokenType, const QString &data, const IndexRange &charRange)
{
    if (data.size() != charRange.length()) {
        qCritical() << "data.length() != charRange.length()";
        return;
    }
    m_isNull = false;
    m_tokenType = tokenType;
    m_data = data;
    m_charRange = charRange;
}

// The range counts too, so the same word at two places gives unequal tokens.
bool SpellCheckerTextToken::operator==(const SpellCheckerTextToken &other) const
{
    return m_isNull == other.m_isNull && m_tokenType == other.m_tokenType && m_data == other.m_data
           && m_charRange == other.m_charRange;
}

QString SpellCheckerTextToken::tokenTypeName(TokenType tokenType)
{
    switch (tokenType) {
    case TokenTypeWord: return QStringLiteral("TokenTypeWord");
    case TokenTypeUrl: return QStringLiteral("TokenTypeUrl");
    case TokenTypeEmailAddress: return QStringLiteral("TokenTypeEmailAddress");
    case TokenTypeSeparator: return QStringLiteral("TokenTypeSeparator");
    }
    // Reached only by a number cast to the enum. Without a default label, compilers can warn about
    // an enumerator the switch lacks.
    qCritical() << "Must never enter here.";
    return QStringLiteral("Unknown");
}

QString SpellCheckerTextToken::toString() const
{
    if (m_isNull)
        return QStringLiteral("SpellCheckerTextToken[Null]");
    return QStringLiteral("SpellCheckerTextToken[m_tokenType=%1, m_data=%2, m_charRange=%3]")
        .arg(tokenTypeName(m_tokenType), m_data, m_charRange.toString());
}
