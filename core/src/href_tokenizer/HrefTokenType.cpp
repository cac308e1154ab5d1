/*
 * Gives the name of a token type, or its number after logging an unexpected value.
 */
#include "href_tokenizer/HrefTokenType.h"

#include <QDebug>

namespace {

constexpr const char *Names[] = {"TextNormal", "Url", "WwwUrl", "EmailAddress"};

} // namespace

QString HrefTokenType::name() const
{
    // The value is unsigned, so the upper bound is enough.
    if (m_value < std::size(Names))
        return QString::fromLatin1(Names[m_value]);
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}
