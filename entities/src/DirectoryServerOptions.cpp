/*
 * Carries the directory server settings as one value that is built whole, compared, and written to
 * and read from bytes. The byte form is a sequence of arguments without field names, so
 * toByteArray() and fromByteArray() must keep the same order and types. The field mapping travels
 * inside it as a nested byte array in its own format. A null value maps to empty bytes and back,
 * while the default settings are an ordinary non-null value.
 */
#include "DirectoryServerOptions.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>

// The only constructor that clears the null flag, even if all arguments are empty or false.
// Several neighbouring parameters are strings or booleans, so the compiler won't notice two
// swapped arguments.
DirectoryServerOptions::DirectoryServerOptions(bool isDirectoryServerEnabled, const HostPort &hostPort,
                                               bool isSslEnabled, const QString &adminDn,
                                               const QString &adminPassword, const QString &baseDnForUserAuth,
                                               const QString &attrNameForUserAuth, bool isUserSyncEnabled,
                                               qint64 userSyncIntervalInMillis,
                                               const DirectoryFieldMapping &fieldMapping)
    : m_isNull(false)
    , m_isDirectoryServerEnabled(isDirectoryServerEnabled)
    , m_hostPort(hostPort)
    , m_isSslEnabled(isSslEnabled)
    , m_adminDn(adminDn)
    , m_adminPassword(adminPassword)
    , m_baseDnForUserAuth(baseDnForUserAuth)
    , m_attrNameForUserAuth(attrNameForUserAuth)
    , m_isUserSyncEnabled(isUserSyncEnabled)
    , m_userSyncIntervalInMillis(userSyncIntervalInMillis)
    , m_fieldMapping(fieldMapping)
{
}

const DirectoryServerOptions &DirectoryServerOptions::defaultValue()
{
    // Created on the first call and then shared. The server is off while encryption and user
    // synchronisation are preset to on, with an interval of 3,600,000 ms, which is one hour.
    static const DirectoryServerOptions value(false, HostPort(QString(), 636), true, QString(), QString(), QString(),
                                              QString(), true, 3600000, DirectoryFieldMapping::defaultValue());
    return value;
}

bool DirectoryServerOptions::operator==(const DirectoryServerOptions &other) const
{
    // The null flag takes part, so a null value differs from one built with the same empty fields.
    // A new field must be added here too, or a change to it alone would go unnoticed by a
    // comparison.
    return m_isNull == other.m_isNull && m_isDirectoryServerEnabled == other.m_isDirectoryServerEnabled
           && m_hostPort == other.m_hostPort && m_isSslEnabled == other.m_isSslEnabled
           && m_adminDn == other.m_adminDn && m_adminPassword == other.m_adminPassword
           && m_baseDnForUserAuth == other.m_baseDnForUserAuth
           && m_attrNameForUserAuth == other.m_attrNameForUserAuth
           && m_isUserSyncEnabled == other.m_isUserSyncEnabled
           && m_userSyncIntervalInMillis == other.m_userSyncIntervalInMillis
           && m_fieldMapping == other.m_fieldMapping;
}

QByteArray DirectoryServerOptions::toByteArray() const
{
    // Without this test a null value would be written as a run of empty fields and read back as
    // non-null.
    if (m_isNull)
        return QByteArray();
    ArgList args;
    args.appendBool(m_isDirectoryServerEnabled);
    args.appendString(m_hostPort.host());
    // Host and port are written as two separate arguments, the port as an unsigned 16-bit number,
    // which covers 0 to 65535.
    args.appendUInt16(m_hostPort.port());
    args.appendBool(m_isSslEnabled);
    args.appendString(m_adminDn);
    args.appendString(m_adminPassword);
    args.appendString(m_baseDnForUserAuth);
    args.appendString(m_attrNameForUserAuth);
    args.appendBool(m_isUserSyncEnabled);
    args.appendInt64(m_userSyncIntervalInMillis);
    // Wrapped as a single argument, so the number of mapping entries doesn't affect how this level
    // is read.
    args.appendByteArray(m_fieldMapping.toByteArray());
    return args.data();
}

DirectoryServerOptions DirectoryServerOptions::fromByteArray(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return DirectoryServerOptions();
    ArgReader reader(bytes);
    // Each call takes the next argument, so these statements can't be reordered. Reading into
    // named locals also fixes the order, which C++ leaves open for reads placed directly in the
    // constructor's argument list.
    const bool isEnabled = reader.nextBool();
    const QString host = reader.nextString();
    const quint16 port = reader.nextUInt16();
    const bool isSslEnabled = reader.nextBool();
    const QString adminDn = reader.nextString();
    const QString adminPassword = reader.nextString();
    const QString baseDn = reader.nextString();
    const QString attrName = reader.nextString();
    const bool isUserSyncEnabled = reader.nextBool();
    const qint64 interval = reader.nextInt64();
    const QByteArray mappingBytes = reader.nextByteArray();
    // One test after the last read covers the whole sequence; no value read above is used before
    // it.
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return DirectoryServerOptions();
    }
    // The nested mapping does its own error check: if its bytes are malformed, it comes back with
    // empty attribute names and the other options are kept.
    return DirectoryServerOptions(isEnabled, HostPort(host, port), isSslEnabled, adminDn, adminPassword, baseDn,
                                  attrName, isUserSyncEnabled, interval,
                                  DirectoryFieldMapping::fromByteArray(mappingBytes));
}

QString DirectoryServerOptions::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append("m_isNull", m_isNull);
    helper.append("m_isDirectoryServerEnabled", m_isDirectoryServerEnabled);
    helper.append("m_hostPort.toString()", m_hostPort.toString());
    helper.append("m_isSslEnabled", m_isSslEnabled);
    helper.append("m_adminDn", m_adminDn);
    // Keep this to the length: the resulting text may end up in logs.
    helper.append("m_adminPassword.size()", QString::number(m_adminPassword.size()));
    helper.append("m_baseDnForUserAuth", m_baseDnForUserAuth);
    helper.append("m_attrNameForUserAuth", m_attrNameForUserAuth);
    helper.append("m_isUserSyncEnabled", m_isUserSyncEnabled);
    helper.append("m_userSyncIntervalInMillis", QString::number(m_userSyncIntervalInMillis));
    helper.append("m_fieldMapping.toString()", m_fieldMapping.toString());
    return helper.toString();
}
