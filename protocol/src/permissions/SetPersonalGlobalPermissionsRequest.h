/*
 * Pairs the request that sets one user's personal global permissions with its response. The
 * request sends the user id and then the whole permission layer, packed by PermissionsElement into
 * a single element. The response adds no fields of its own.
 */
#pragma once

#include "core/Message.h"
#include "permissions/PermissionsElement.h"

#include "GlobalPermissions.h"

namespace client_server_protocol {

// Replaces the personal global permissions of one user.
class SetPersonalGlobalPermissionsRequest : public Message<SetPersonalGlobalPermissionsRequest, Request>
{
    OMBRIX_MESSAGE(SetPersonalGlobalPermissionsRequest)

public:
    static constexpr unsigned kDebugHead = DebugHead::IsNull;

    SetPersonalGlobalPermissionsRequest() = default;
    SetPersonalGlobalPermissionsRequest(int requestId, qint64 userId,
                                        const GlobalPermissions &personalGlobalPermissions)
        : Message(requestId), m_userId(userId), m_personalGlobalPermissions(personalGlobalPermissions)
    {
    }

    qint64 userId() const { return m_userId; }
    const GlobalPermissions &personalGlobalPermissions() const { return m_personalGlobalPermissions; }

    // Keys absent from the layer's bytes read back as Inherited, so the sender has to include each
    // setting it wants kept.
    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_userId, Int64),
        OMBRIX_FIELD(m_personalGlobalPermissions, PermissionsElement<GlobalPermissions>)
            .withLabel("m_personalGlobalPermissions.toString()"))

private:
    qint64 m_userId = 0;
    GlobalPermissions m_personalGlobalPermissions;
};

// Answers SetPersonalGlobalPermissionsRequest through the constructors inherited from the base.
class SetPersonalGlobalPermissionsResponse : public Message<SetPersonalGlobalPermissionsResponse, Response>
{
    OMBRIX_MESSAGE(SetPersonalGlobalPermissionsResponse)

public:
    using Message::Message;
    SetPersonalGlobalPermissionsResponse() = default;
};

} // namespace client_server_protocol
