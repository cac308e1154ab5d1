/*
 * Turns a user's properties into bytes, text and comparisons, and tidies typed text. One field
 * table drives both writing and reading, so the two directions cannot drift apart. Equality and
 * the text form list the members by hand, so a new member has to be added to the table, operator==
 * and toString separately.
 */
#include "UserProperties.h"

#include "PropertyBagFields.h"
#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

#include <QSet>

using namespace property_bag;

// Ties each number to a member and to the codec for its type. The numbers identify the fields in
// the byte form, so giving a used number to another member would make bytes written earlier read
// into the wrong place. As a nested type it may name the members even where they are private.
struct UserProperties::Fields
    : Table<Field<1, &UserProperties::m_title, StringCodec>,
            Field<2, &UserProperties::m_firstName, StringCodec>,
            Field<3, &UserProperties::m_middleName, StringCodec>,
            Field<4, &UserProperties::m_lastName, StringCodec>,
            Field<5, &UserProperties::m_nickname, StringCodec>,
            Field<6, &UserProperties::m_dateOfBirth, JulianDateCodec>,
            Field<7, &UserProperties::m_jobTitle, StringCodec>,
            Field<8, &UserProperties::m_jobDepartment, StringCodec>,
            Field<9, &UserProperties::m_jobDescription, StringCodec>,
            Field<10, &UserProperties::m_phoneNumbers, StringListCodec>,
            Field<11, &UserProperties::m_emailAddresses, StringListCodec>,
            Field<12, &UserProperties::m_socialProfileUrls, StringListCodec>,
            Field<13, &UserProperties::m_postalAddresses, StringListCodec>,
            Field<14, &UserProperties::m_personalGlobalPermissions, ByteFormCodec<GlobalPermissions>>,
            Field<15, &UserProperties::m_isUserForcedToChangeItsPassword, BoolCodec>,
            Field<16, &UserProperties::m_isUserFromDirectoryServer, BoolCodec>>
{
};

namespace {
// Joins the entries inside braces: "a" and "b" give "{a, b}", an empty list gives "{}".
QString listText(const QList<QString> &list)
{
    return u'{' + list.join(QStringLiteral(", ")) + u'}';
}

bool sameDate(const QDate &a, const QDate &b)
{
    return a.toJulianDay() == b.toJulianDay(); // two invalid dates are equal
}
} // namespace

// Returns the first address. The result is a reference, so the fallback for an empty list has to
// be a static string that outlives the call.
const QString &UserProperties::emailAddress() const
{
    static const QString nullString;
    return m_emailAddresses.isEmpty() ? nullString : m_emailAddresses.first();
}

// Leaves exactly one entry, dropping any further addresses. A null argument therefore gives a list
// of one null entry, not an empty list, and emailAddress() reads as null in both cases.
void UserProperties::setEmailAddress(const QString &emailAddress)
{
    m_emailAddresses = QList<QString>{emailAddress};
}

QString UserProperties::simplified(const QString &text)
{
    const QString result = text.simplified();
    // Text of nothing but whitespace becomes a null string rather than an empty one, so isNull()
    // holds for it.
    return result.isEmpty() ? QString() : result;
}

// Tidies each text, then drops blanks and repeats while keeping the order of first appearance. For
// example " a  b", "a b" and " " give the single entry "a b".
QList<QString> UserProperties::simplified(const QList<QString> &texts)
{
    QList<QString> result;
    QSet<QString> seen;
    for (const QString &text : texts) {
        const QString entry = simplified(text);
        // The check uses the tidied text, so entries that differ only in spacing count as repeats.
        if (entry.isEmpty() || seen.contains(entry))
            continue;
        seen.insert(entry);
        result.append(entry);
    }
    return result;
}

QByteArray UserProperties::toByteArray() const
{
    return Fields::toArgMap(*this).toByteArray();
}

UserProperties UserProperties::fromByteArray(const QByteArray &bytes)
{
    UserProperties result;
    ArgMap map;
    // Bytes that do not parse give default properties, with no error passed to the caller.
    if (!ArgMap::fromByteArray(bytes, &map))
        return result;
    Fields::read(map, &result);
    return result;
}

// Lists are compared entry by entry, so the same phone numbers in another order make the
// properties unequal.
bool UserProperties::operator==(const UserProperties &other) const
{
    return m_title == other.m_title && m_firstName == other.m_firstName && m_middleName == other.m_middleName
           && m_lastName == other.m_lastName && m_nickname == other.m_nickname
           && sameDate(m_dateOfBirth, other.m_dateOfBirth) && m_jobTitle == other.m_jobTitle
           && m_jobDepartment == other.m_jobDepartment && m_jobDescription == other.m_jobDescription
           && m_phoneNumbers == other.m_phoneNumbers && m_emailAddresses == other.m_emailAddresses
           && m_socialProfileUrls == other.m_socialProfileUrls && m_postalAddresses == other.m_postalAddresses
           && m_personalGlobalPermissions == other.m_personalGlobalPermissions
           && m_isUserForcedToChangeItsPassword == other.m_isUserForcedToChangeItsPassword
           && m_isUserFromDirectoryServer == other.m_isUserFromDirectoryServer;
}

QString UserProperties::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append("m_title", m_title);
    helper.append("m_firstName", m_firstName);
    helper.append("m_middleName", m_middleName);
    helper.append("m_lastName", m_lastName);
    helper.append("m_nickname", m_nickname);
    // An invalid date prints as empty text.
    helper.append("m_dateOfBirth.toString()", m_dateOfBirth.toString());
    helper.append("m_jobTitle", m_jobTitle);
    helper.append("m_jobDepartment", m_jobDepartment);
    helper.append("m_jobDescription", m_jobDescription);
    helper.append("m_phoneNumbers", listText(m_phoneNumbers));
    helper.append("m_emailAddresses", listText(m_emailAddresses));
    helper.append("m_socialProfileUrls", listText(m_socialProfileUrls));
    helper.append("m_postalAddresses", listText(m_postalAddresses));
    helper.append("m_personalGlobalPermissions.toString()", m_personalGlobalPermissions.toString());
    helper.append("m_isUserForcedToChangeItsPassword", m_isUserForcedToChangeItsPassword);
    helper.append("m_isUserFromDirectoryServer", m_isUserFromDirectoryServer);
    return helper.toString();
}
