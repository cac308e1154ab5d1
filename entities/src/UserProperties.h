/*
 * Carries a user's details as one plain value that is filled through setters, compared as a whole
 * and turned into bytes and back. The setters store what they are given without checking or
 * tidying it, so any clean-up happens before the call. The single-address pair emailAddress and
 * setEmailAddress works on the same list as emailAddresses and setEmailAddresses, so a write
 * through either is seen by both. The private Fields type is only declared here and is completed
 * outside the class body.
 */
#pragma once

#include "GlobalPermissions.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

// A user's personal and directory details, personal global permissions and two flags.
class UserProperties
{
public:
    UserProperties() = default;

    // The text, date, list and permission getters return references to the members. A caller that
    // keeps such a reference sees later setter calls through it and must not use it after the
    // object is gone; take a copy to hold the old value.
    const QString &title() const { return m_title; }
    const QString &firstName() const { return m_firstName; }
    const QString &middleName() const { return m_middleName; }
    const QString &lastName() const { return m_lastName; }
    const QString &nickname() const { return m_nickname; }
    const QDate &dateOfBirth() const { return m_dateOfBirth; }
    const QString &jobTitle() const { return m_jobTitle; }
    const QString &jobDepartment() const { return m_jobDepartment; }
    const QString &jobDescription() const { return m_jobDescription; }
    const QList<QString> &phoneNumbers() const { return m_phoneNumbers; }
    const QList<QString> &emailAddresses() const { return m_emailAddresses; }
    const QList<QString> &socialProfileUrls() const { return m_socialProfileUrls; }
    const QList<QString> &postalAddresses() const { return m_postalAddresses; }
    const GlobalPermissions &personalGlobalPermissions() const { return m_personalGlobalPermissions; }
    bool isUserForcedToChangeItsPassword() const { return m_isUserForcedToChangeItsPassword; }
    bool isUserFromDirectoryServer() const { return m_isUserFromDirectoryServer; }

    void setTitle(const QString &value) { m_title = value; }
    void setFirstName(const QString &value) { m_firstName = value; }
    void setMiddleName(const QString &value) { m_middleName = value; }
    void setLastName(const QString &value) { m_lastName = value; }
    void setNickname(const QString &value) { m_nickname = value; }
    void setDateOfBirth(const QDate &value) { m_dateOfBirth = value; }
    void setJobTitle(const QString &value) { m_jobTitle = value; }
    void setJobDepartment(const QString &value) { m_jobDepartment = value; }
    void setJobDescription(const QString &value) { m_jobDescription = value; }
    void setPhoneNumbers(const QList<QString> &value) { m_phoneNumbers = value; }
    void setEmailAddresses(const QList<QString> &value) { m_emailAddresses = value; }
    void setSocialProfileUrls(const QList<QString> &value) { m_socialProfileUrls = value; }
    void setPostalAddresses(const QList<QString> &value) { m_postalAddresses = value; }
    void setPersonalGlobalPermissions(const GlobalPermissions &value) { m_personalGlobalPermissions = value; }
    void setUserForcedToChangeItsPassword(bool value) { m_isUserForcedToChangeItsPassword = value; }
    void setUserFromDirectoryServer(bool value) { m_isUserFromDirectoryServer = value; }

    // The first e-mail address, or a null string.
    const QString &emailAddress() const;
    // The e-mail list becomes exactly this one address.
    void setEmailAddress(const QString &emailAddress);

    // Static and separate from the setters: no setter calls it, so a caller that wants simplified
    // text stored has to pass the result on itself.
    static QString simplified(const QString &text);
    static QList<QString> simplified(const QList<QString> &texts);

    QByteArray toByteArray() const;
    static UserProperties fromByteArray(const QByteArray &bytes);

    bool operator==(const UserProperties &other) const;
    // Defined through operator==, so the two can't disagree and a new member needs adding to the
    // equality test only.
    bool operator!=(const UserProperties &other) const { return !(*this == other); }

    QString toString() const;

private:
    // Nested so that it may name the private members below, which code outside the class can't do.
    struct Fields;

    QString m_title;
    QString m_firstName;
    QString m_middleName;
    QString m_lastName;
    QString m_nickname;
    // A default QDate is null and not valid, which lets an unset birthday be told from a real one.
    QDate m_dateOfBirth;
    QString m_jobTitle;
    QString m_jobDepartment;
    QString m_jobDescription;
    QList<QString> m_phoneNumbers;
    QList<QString> m_emailAddresses;
    QList<QString> m_socialProfileUrls;
    QList<QString> m_postalAddresses;
    GlobalPermissions m_personalGlobalPermissions;
    // Both flags need an initializer, because the defaulted constructor would otherwise leave a
    // plain bool indeterminate; the Qt members set themselves to empty.
    bool m_isUserForcedToChangeItsPassword = false;
    bool m_isUserFromDirectoryServer = false;
};
