/*
 * Looks up everything known about a strength level in one table, through findInfo(). The
 * constructor takes its value unchecked, so each accessor has its own answer for a value without a
 * row.
 */
#include "input_validators/PasswordStrength.h"

#include "input_validators/InputValidatorTexts.h"

#include <QDebug>

namespace {

struct StrengthInfo
{
    PasswordStrength::Value value;
    const char *name;
    const char *colorName;
    const QString &(*displayName)();
};

// A new level needs a row here, or fromInt() will refuse it. The last column holds functions
// rather than texts, so that displayName() follows the language in force at the time of the call.
constexpr StrengthInfo Strengths[] = {
    {PasswordStrength::Unacceptable, "Unacceptable", "#ff0000", &InputValidatorTexts::strengthUnacceptable},
    {PasswordStrength::VeryWeak, "VeryWeak", "#ff8000", &InputValidatorTexts::strengthVeryWeak},
    {PasswordStrength::Weak, "Weak", "#ffb000", &InputValidatorTexts::strengthWeak},
    {PasswordStrength::Reasonable, "Reasonable", "#d8d800", &InputValidatorTexts::strengthModerate},
    {PasswordStrength::Strong, "Strong", "#a8f000", &InputValidatorTexts::strengthStrong},
    {PasswordStrength::VeryStrong, "VeryStrong", "#00e000", &InputValidatorTexts::strengthVeryStrong},
};

// Returns null for a value without a row; the callers test for that.
const StrengthInfo *findInfo(int value)
{
    for (const StrengthInfo &info : Strengths) {
        if (info.value == value)
            return &info;
    }
    return nullptr;
}

} // namespace

PasswordStrength::PasswordStrength(Value value)
    : m_value(value)
{
}

// Returns the lowest level for an unknown number, so bad input cannot appear as a strong password.
PasswordStrength PasswordStrength::fromInt(int value)
{
    if (const StrengthInfo *info = findInfo(value))
        return PasswordStrength(info->value);
    qCritical() << "Unexpected value:" << value;
    return PasswordStrength(Unacceptable);
}

QString PasswordStrength::name() const
{
    if (const StrengthInfo *info = findInfo(m_value))
        return QString::fromLatin1(info->name);
    qCritical() << "Unexpected m_value:" << QString::number(m_value);
    // Gives the bare number, such as "7", for a value outside the table.
    return QString::number(m_value);
}

QString PasswordStrength::colorName() const
{
    if (const StrengthInfo *info = findInfo(m_value))
        return QString::fromLatin1(info->colorName);
    // Unlike name(), this returns a null string without logging.
    return QString();
}

QString PasswordStrength::displayName() const
{
    if (const StrengthInfo *info = findInfo(m_value))
        return info->displayName();
    // Only a value without a row gets here, so name() logs it and returns its number.
    return name();
}
