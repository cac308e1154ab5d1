/*
 * Builds and compares tokens; one built with values is never null, even with empty text, so it
 * differs from TextToken().
 */
#include "TextToken.h"

TextToken::TextToken(Type type, const QString &text, int position)
    : m_isNull(false)
    , m_type(type)
    , m_text(text)
    , m_position(position)
{
}

bool TextToken::operator==(const TextToken &other) const
{
    return m_isNull == other.m_isNull && m_type == other.m_type && m_text == other.m_text
           && m_position == other.m_position;
}
