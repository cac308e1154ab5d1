/*
 * Turns a token into an address or an HTML fragment. Both toHtml() forms return early with escaped
 * normal text; for links they take the address from toUrl(), which adds the scheme the text lacks,
 * while the visible text stays as written.
 */
#include "href_tokenizer/HrefToken.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

#include <QDebug>

// Even an empty text gives a non-null token; only a default-constructed one starts as null.
HrefToken::HrefToken(HrefTokenType type, const QString &text, int startIndex)
    : m_isNull(false)
    , m_type(type)
    , m_text(text)
    , m_startIndex(startIndex)
{
}

QUrl HrefToken::toUrl() const
{
    switch (m_type.value()) {
    case HrefTokenType::TextNormal:
        return QUrl();
    case HrefTokenType::Url:
        return QUrl(m_text, QUrl::TolerantMode);
    case HrefTokenType::WwwUrl:
        return QUrl(QStringLiteral("http://") + m_text, QUrl::TolerantMode);
    case HrefTokenType::EmailAddress:
        // EmailAddressMatcher includes a leading "mailto:" of any letter case in its match, so the
        // text may already carry the prefix, and adding a second would spoil the address.
        if (m_text.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
            return QUrl(m_text, QUrl::TolerantMode);
        return QUrl(QStringLiteral("mailto:") + m_text, QUrl::TolerantMode);
    }
    qCritical() << "Unhandled case:" << m_type.name();
    return QUrl();
}

QString HrefToken::toHtml() const
{
    if (m_type == HrefTokenType::TextNormal)
        return m_text.toHtmlEscaped();
    // One multi-argument arg(): a second pass would also replace a "%2" inside the
    // address (a percent escape such as "%2F").
    return QStringLiteral("<a href=\"%1\">%2</a>")
        .arg(toUrl().toString().toHtmlEscaped(), m_text.toHtmlEscaped());
}

QString HrefToken::toHtml(const QString &color) const
{
    if (m_type == HrefTokenType::TextNormal)
        return m_text.toHtmlEscaped();
    return QStringLiteral("<a style=\"color:%1\" href=\"%2\">%3</a>")
        .arg(color, toUrl().toString().toHtmlEscaped(), m_text.toHtmlEscaped());
}

QString HrefToken::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append(QStringLiteral("m_isNull"), m_isNull);
    helper.append(QStringLiteral("m_type"), m_type.name());
    helper.append(QStringLiteral("m_text"), m_text);
    helper.append(QStringLiteral("m_startIndex"), QString::number(m_startIndex));
    return helper.toString();
}

bool HrefToken::operator==(const HrefToken &other) const
{
    // The start index counts too, so the same address found at two places gives unequal tokens.
    return m_isNull == other.m_isNull && m_type == other.m_type && m_text == other.m_text
        && m_startIndex == other.m_startIndex;
}
