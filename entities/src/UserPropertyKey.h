/*
 * Wraps a 16-bit enum in a small value class that can be compared, ordered and named. Enumerators
 * convert to a key implicitly, but a plain int doesn't, so raw numbers go through fromInt and its
 * table check.
 */
#pragma once

#include <QList>
#include <QString>

// Names a user property by number: keys 1 to 16 of the UserProperties byte form.
class UserPropertyKey
{
public:
    // The numbers are explicit because fromInt matches on them; renumbering would change what an
    // integer held elsewhere means.
    enum Value : qint16 {
        Undefined = 0,
        Title = 1,
        FirstName = 2,
        MiddleName = 3,
        LastName = 4,
        Nickname = 5,
        DateOfBirth = 6,
        JobTitle = 7,
        JobDepartment = 8,
        JobDescription = 9,
        PhoneNumbers = 10,
        EmailAddresses = 11,
        SocialProfileUrls = 12,
        PostalAddresses = 13,
        PersonalGlobalPermissions = 14,
        IsUserForcedToChangeItsPassword = 15,
        IsUserFromDirectoryServer = 16,
        UserAvatar = 17,
    };

    constexpr UserPropertyKey(Value value = Undefined) : m_value(value) {}

    constexpr Value value() const { return m_value; }

    static UserPropertyKey fromInt(int value);
    QString name() const;
    // The name split into words; the same in every language.
    QString displayName() const;
    static const QList<UserPropertyKey> &all();

    constexpr bool operator==(const UserPropertyKey &other) const { return m_value == other.m_value; }
    constexpr bool operator!=(const UserPropertyKey &other) const { return m_value != other.m_value; }
    // Orders by number, not by name, which is enough for use as a key in a sorted map.
    constexpr bool operator<(const UserPropertyKey &other) const { return m_value < other.m_value; }

private:
    Value m_value;
};
