/*
 * Turns account records for an import into bytes and back, singly or as a list, and renders one as
 * text. The list forms build on the single-record forms: each record is packed into one ByteArray
 * element, which keeps its fields apart from those of its neighbours. The field order is spelled
 * out separately in the writer and in the reader, so both must change together. The readers assign
 * their output only after their reads have succeeded.
 */
#include "user/import_users/UserToImport.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

// A record built here is non-null even if its strings and sets are all empty; only default
// construction leaves m_isNull true.
UserToImport::UserToImport(const QString &userName, const QString &password, const UserStatus &userStatus,
                           bool isAdmin, const UserProperties &properties, const FlatSet<qint64> &regularInRooms,
                           const FlatSet<qint64> &moderatorInRooms)
    : m_isNull(false), m_userName(userName), m_password(password), m_userStatus(userStatus), m_isAdmin(isAdmin),
      m_properties(properties), m_regularInRooms(regularInRooms), m_moderatorInRooms(moderatorInRooms)
{
}

QByteArray UserToImport::toByteArray() const
{
    // The null flag has no element of its own: empty bytes stand for it, and fromByteArray turns
    // them back into a default record.
    if (m_isNull)
        return QByteArray();
    ArgList args;
    args.appendString(m_userName);
    args.appendString(m_password);
    args.appendInt8(static_cast<signed char>(m_userStatus.value()));
    args.appendBool(m_isAdmin);
    args.appendByteArray(m_properties.toByteArray());
    args.appendInt64List(m_regularInRooms);
    args.appendInt64List(m_moderatorInRooms);
    return args.data();
}

QByteArray UserToImport::toByteArray(const QList<UserToImport> &usersToImport)
{
    ArgList args;
    for (const UserToImport &userToImport : usersToImport)
        args.appendByteArray(userToImport.toByteArray());
    return args.data();
}

bool UserToImport::fromByteArray(const QByteArray &bytes, UserToImport *userToImport)
{
    if (bytes.isEmpty()) {
        *userToImport = UserToImport();
        return true;
    }
    ArgReader reader(bytes);
    const QString userName = reader.nextString();
    const QString password = reader.nextString();
    const signed char userStatus = reader.nextInt8();
    const bool isAdmin = reader.nextBool();
    const QByteArray properties = reader.nextByteArray();
    const QList<long long> regularInRooms = reader.nextInt64List();
    const QList<long long> moderatorInRooms = reader.nextInt64List();
    // One check covers all seven reads, before any of the values is used.
    if (reader.hasError())
        return false;
    *userToImport = UserToImport(userName, password, UserStatus::fromInt(userStatus), isAdmin,
                                 UserProperties::fromByteArray(properties), FlatSet<qint64>(regularInRooms),
                                 FlatSet<qint64>(moderatorInRooms));
    return true;
}

bool UserToImport::fromByteArray(const QByteArray &bytes, QList<UserToImport> *usersToImport)
{
    // Zero records are written as empty bytes, so this is a valid empty list and not an error.
    if (bytes.isEmpty()) {
        usersToImport->clear();
        return true;
    }
    ArgReader reader(bytes);
    if (reader.hasError())
        return false;
    QList<UserToImport> result;
    while (reader.hasNext()) {
        const QByteArray recordBytes = reader.nextByteArray();
        if (reader.hasError())
            return false;
        UserToImport userToImport;
        if (!fromByteArray(recordBytes, &userToImport))
            return false;
        // A null record is kept too: its element is empty, decodes to a null UserToImport and
        // still takes its place in the list.
        result.append(userToImport);
    }
    *usersToImport = result;
    return true;
}

QString UserToImport::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append("m_isNull", m_isNull);
    helper.append("m_userName", m_userName);
    // A password "abc123" is shown as 6.
    helper.append("m_password", QString::number(m_password.size()));
    helper.append("m_userStatus", QString::number(int(m_userStatus.value())));
    helper.append("m_isAdmin", m_isAdmin);
    helper.append("m_properties.toString()", m_properties.toString());
    helper.append("m_regularInRooms", m_regularInRooms);
    helper.append("m_moderatorInRooms", m_moderatorInRooms);
    return helper.toString();
}
