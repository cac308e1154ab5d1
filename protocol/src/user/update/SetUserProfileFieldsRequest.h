/*
 * Pairs a request that carries an account id and a whole UserProperties record with a response
 * that adds no field of its own.
 */
#pragma once

#include "UserProperties.h"
#include "core/Message.h"

namespace client_server_protocol {

// Replaces the profile fields of a user account with a complete record.
class SetUserProfileFieldsRequest : public Message<SetUserProfileFieldsRequest, Request>
{
    OMBRIX_MESSAGE(SetUserProfileFieldsRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNull;

    SetUserProfileFieldsRequest() = default;
    // The record must also hold the fields that stay the same, since the request cannot mark
    // single fields as unchanged.
    SetUserProfileFieldsRequest(int requestId, qint64 userId, const UserProperties &userProfileFields)
        : Message(requestId), m_userId(userId), m_userProfileFields(userProfileFields)
    {
    }

    qint64 userId() const { return m_userId; }
    const UserProperties &userProfileFields() const { return m_userProfileFields; }

    // ByteForm makes the whole record one field of the message, so the single properties are not
    // listed here.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userId, Int64),
        OMBRIX_FIELD(m_userProfileFields, ByteForm<UserProperties>).withLabel("m_userProfileFields.toString()"))

private:
    qint64 m_userId = 0;
    UserProperties m_userProfileFields;
};

// The server's answer to a SetUserProfileFieldsRequest: only its ResponseError.
class SetUserProfileFieldsResponse : public Message<SetUserProfileFieldsResponse, Response>
{
    OMBRIX_MESSAGE(SetUserProfileFieldsResponse)

public:
    using Message::Message;
    // Declared explicitly because the using-declaration does not inherit the default constructor
    // of the base.
    SetUserProfileFieldsResponse() = default;
};

} // namespace client_server_protocol
