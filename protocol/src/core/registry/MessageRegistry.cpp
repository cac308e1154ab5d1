/*
 * Finds a message class in two steps: the family of the type picks one of four lookup functions,
 * and that function's switch over the type value gives the entry or null.
 */
#include "core/registry/MessageClass.h"

namespace client_server_protocol::registry {

const MessageClass *findMessageClass(NetworkMessageType type)
{
    using Family = NetworkMessageType::Family;
    switch (type.family()) {
    case Family::SessionAndUsers:
        return sessionAndUsersMessageClass(type);
    case Family::RoomsAndPermissions:
        return roomsAndPermissionsMessageClass(type);
    case Family::TextMessagesAndAttachments:
        return textMessagesAndAttachmentsMessageClass(type);
    case Family::CallsMediaAndAdministration:
        return callsMediaAndAdministrationMessageClass(type);
    case Family::NoFamily:
        return nullptr;
    }
    // Reached only with a family value outside the cases above.
    return nullptr;
}

} // namespace client_server_protocol::registry
