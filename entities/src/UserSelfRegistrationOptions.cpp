/*
 * Builds, compares and serializes the two registration switches. The bytes hold the switches but
 * not the null flag, so whatever reads back without error is non-null, and a failed read is logged
 * and gives the null object.
 */
#include "UserSelfRegistrationOptions.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>

UserSelfRegistrationOptions::UserSelfRegistrationOptions(bool isUserSelfRegistrationEnabled,
                                                         bool isEmailVerificationRequired)
    : m_isNull(false)
    , m_isUserSelfRegistrationEnabled(isUserSelfRegistrationEnabled)
    , m_isEmailVerificationRequired(isEmailVerificationRequired)
{
}

const UserSelfRegistrationOptions &UserSelfRegistrationOptions::defaultValue()
{
    // Both switches are off, yet this differs from a default-constructed object, which is null:
    // operator== compares the flag and finds them unequal.
    static const UserSelfRegistrationOptions value(false, false);
    return value;
}

bool UserSelfRegistrationOptions::operator==(const UserSelfRegistrationOptions &other) const
{
    return m_isNull == other.m_isNull && m_isUserSelfRegistrationEnabled == other.m_isUserSelfRegistrationEnabled
           && m_isEmailVerificationRequired == other.m_isEmailVerificationRequired;
}

QByteArray UserSelfRegistrationOptions::toByteArray() const
{
    ArgList args;
    // The order is fixed by fromByteArray, which reads enabled first and verification second;
    // swapping one side alone would exchange the two settings unnoticed, as both are Bools.
    args.appendBool(m_isUserSelfRegistrationEnabled);
    args.appendBool(m_isEmailVerificationRequired);
    return args.data();
}

UserSelfRegistrationOptions UserSelfRegistrationOptions::fromByteArray(const QByteArray &bytes)
{
    ArgReader reader(bytes);
    const bool isEnabled = reader.nextBool();
    const bool isVerificationRequired = reader.nextBool();
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return UserSelfRegistrationOptions();
    }
    return UserSelfRegistrationOptions(isEnabled, isVerificationRequired);
}

QString UserSelfRegistrationOptions::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append("m_isNull", m_isNull);
    helper.append("m_isUserSelfRegistrationEnabled", m_isUserSelfRegistrationEnabled);
    helper.append("m_isEmailVerificationRequired", m_isEmailVerificationRequired);
    return helper.toString();
}
