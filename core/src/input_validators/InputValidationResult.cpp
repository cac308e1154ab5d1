/*
 * Carries the outcome of a validation as four values that have no setters, and renders them as
 * text under their field names.
 */
#include "input_validators/InputValidationResult.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

InputValidationResult::InputValidationResult(bool isValid, const QString &autoreplaceText,
                                             const QString &message, const QString &color)
    : m_isValid(isValid)
    , m_autoreplaceText(autoreplaceText)
    , m_message(message)
    , m_color(color)
{
}

QString InputValidationResult::toString() const
{
    // Q_FUNC_INFO names the function it stands in, so it must be expanded here and not in a shared
    // helper.
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append(QStringLiteral("m_isValid"), m_isValid);
    helper.append(QStringLiteral("m_autoreplaceText"), m_autoreplaceText);
    helper.append(QStringLiteral("m_message"), m_message);
    helper.append(QStringLiteral("m_color"), m_color);
    return helper.toString();
}
