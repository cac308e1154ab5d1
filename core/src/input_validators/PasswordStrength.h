#pragma once

#include <QString>

// The rated strength of a password, from unacceptable (red) to very strong (green).
class PasswordStrength
{
public:
    enum Value : int {
        Unacceptable = 0,
        VeryWeak = 1,
        Weak = 2,
        Reasonable = 3,
        Strong = 4,
        VeryStrong = 5,
    };

    PasswordStrength(Value value);

    // 0 to 5 give that level; any other number is logged and gives Unacceptable.
    static PasswordStrength fromInt(int value);

    Value value() const { return m_value; }
    QString name() const;
    QString colorName() const;
    // In the display language.
    QString displayName() const;

    bool operator==(const PasswordStrength &other) const { return m_value == other.m_value; }
    bool operator!=(const PasswordStrength &other) const { return m_value != other.m_value; }

private:
    Value m_value;
};
