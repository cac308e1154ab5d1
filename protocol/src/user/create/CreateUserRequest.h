#pragma once

#include "UserProperties.h"
#include "core/Message.h"

namespace client_server_protocol {

namespace wire {

// A byte form read without a check: an element that is missing or no ByteArray gives
// what T::fromByteArray makes of empty bytes, and the message is still read.
template <typename T>
struct ByteFormOrDefault
{
    using Type = T;
    static void write(::ArgList &args, const Type &value) { args.appendByteArray(value.toByteArray()); }
    static bool read(::ArgReader &reader, Type *value)
    {
        QByteArray bytes;
        if (reader.hasNext() && reader.argTypeOfNext() == ArgType::ByteArray)
            bytes = reader.nextByteArray();
        *value = T::fromByteArray(bytes);
        return true;
    }
};

} // namespace wire

// Creates a user account with an initial password and profile fields.
class CreateUserRequest : public Message<CreateUserRequest, Request>
{
    OMBRIX_MESSAGE(CreateUserRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNull;

    CreateUserRequest() = default;
    CreateUserRequest(int requestId, const QString &userName, const QString &password,
                      const UserProperties &userProperties)
        : Message(requestId), m_userName(userName), m_password(password), m_userProperties(userProperties)
    {
    }

    const QString &userName() const { return m_userName; }
    const QString &password() const { return m_password; }
    const UserProperties &userProperties() const { return m_userProperties; }

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userName, String),
        OMBRIX_FIELD(m_password, String).secret().withLabel("m_password.length()"),
        OMBRIX_FIELD(m_userProperties, ByteFormOrDefault<UserProperties>).withLabel("m_userProperties.toString()"))

private:
    QString m_userName;
    QString m_password;
    UserProperties m_userProperties;
};

} // namespace client_server_protocol
