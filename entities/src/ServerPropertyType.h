/*
 * Wraps the one-byte setting number in a value class that can be compared, ordered and hashed, so
 * it can serve as a key in ordered and hashed containers.
 */
#pragma once

#include <QHashFunctions>
#include <QString>

// Which server-wide setting a ServerProperty holds. The numbers are stored; 5 and 6 are no types.
class ServerPropertyType
{
public:
    // Because the numbers are stored, an existing one must not be changed or reused. A new type
    // also needs a name in kNames and a case in the switches of ServerProperty.
    enum Value : quint8 {
        Undefined = 0,
        BasicGlobalPermissions = 1,
        WebApiAccessTokens = 2,
        BasicPublicRoomPermissions = 3,
        BasicPrivateRoomPermissions = 4,
        ServerPushNotificationOptions = 7,
        DirectoryServerOptions = 8,
        SmtpServerOptions = 9,
        UserSelfRegistrationOptions = 10,
        ServerId = 11,
        SelfSignedSslCertificateOptions = 12,
        WebClientOptions = 13,
    };

    constexpr ServerPropertyType(Value value = Undefined) : m_value(value) {}

    constexpr Value value() const { return m_value; }

    static ServerPropertyType fromInt(int value);
    QString name() const;

    constexpr bool operator==(const ServerPropertyType &other) const { return m_value == other.m_value; }
    constexpr bool operator!=(const ServerPropertyType &other) const { return m_value != other.m_value; }
    constexpr bool operator<(const ServerPropertyType &other) const { return m_value < other.m_value; }

private:
    Value m_value;
};

// Hashes the same number that operator== compares, so equal types get equal hashes. The cast to
// int selects Qt's own overload.
inline size_t qHash(const ServerPropertyType &type, size_t seed = 0)
{
    return qHash(int(type.value()), seed);
}
