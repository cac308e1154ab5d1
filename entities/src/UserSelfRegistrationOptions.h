/*
 * Two switches plus a null flag that separates unknown options from options known to be off. Both
 * getters return false on a null object, so check isNull first where that difference matters.
 */
#pragma once

#include <QByteArray>
#include <QString>

// Whether people may register accounts themselves, and whether they must verify their e-mail.
class UserSelfRegistrationOptions
{
public:
    UserSelfRegistrationOptions() = default;
    UserSelfRegistrationOptions(bool isUserSelfRegistrationEnabled, bool isEmailVerificationRequired);

    static const UserSelfRegistrationOptions &defaultValue();

    bool isNull() const { return m_isNull; }
    bool isUserSelfRegistrationEnabled() const { return m_isUserSelfRegistrationEnabled; }
    bool isEmailVerificationRequired() const { return m_isEmailVerificationRequired; }

    bool operator==(const UserSelfRegistrationOptions &other) const;
    bool operator!=(const UserSelfRegistrationOptions &other) const { return !(*this == other); }

    QByteArray toByteArray() const;
    static UserSelfRegistrationOptions fromByteArray(const QByteArray &bytes);

    QString toString() const;

private:
    // Starts true and is cleared only by the two-argument constructor; no setter exists to change
    // it later.
    bool m_isNull = true;
    bool m_isUserSelfRegistrationEnabled = false;
    bool m_isEmailVerificationRequired = false;
};
