/*
 * Describes a session by the hash of its id, creation time, client address and client type. The
 * values are set at construction and have no setters, so an update means assigning a whole new
 * object. UserSessionInfoList recognises a session by the hash alone, while operator== compares
 * everything.
 */
#pragma once

#include <QByteArray>
#include <QString>

// One login session of a user on the server.
class UserSessionInfo
{
public:
    UserSessionInfo() = default;
    UserSessionInfo(const QByteArray &userSessionIdHash, long long userSessionCreatedUtcInMillis,
                    quint32 clientIpV4Address, qint8 clientType);

    bool isNull() const { return m_isNull; }
    const QByteArray &userSessionIdHash() const { return m_userSessionIdHash; }
    long long userSessionCreatedUtcInMillis() const { return m_userSessionCreatedUtcInMillis; }
    quint32 clientIpV4Address() const { return m_clientIpV4Address; }
    qint8 clientType() const { return m_clientType; }

    friend bool operator==(const UserSessionInfo &a, const UserSessionInfo &b)
    {
        // The null flag takes part, so a default object differs from a non-null one whose fields
        // are all empty or zero.
        return a.m_isNull == b.m_isNull && a.m_userSessionIdHash == b.m_userSessionIdHash
            && a.m_userSessionCreatedUtcInMillis == b.m_userSessionCreatedUtcInMillis
            && a.m_clientIpV4Address == b.m_clientIpV4Address && a.m_clientType == b.m_clientType;
    }
    friend bool operator!=(const UserSessionInfo &a, const UserSessionInfo &b) { return !(a == b); }

    QString toString() const;

private:
    bool m_isNull = true;
    QByteArray m_userSessionIdHash;
    long long m_userSessionCreatedUtcInMillis = 0;
    quint32 m_clientIpV4Address = 0;
    qint8 m_clientType = 0;
};
