/*
 * Brings back rooms and memberships as two byte arrays after the request id. The field list names
 * a serializer for each set, and the class's own fromArgs decodes with the same two, so a change
 * to the fields or their order has to be made in both places.
 */
#pragma once

#include "core/Message.h"
#include "serializers/NetworkMessageUtil.h"
#include "serializers/RoomSerializer.h"

#include "RoomSet.h"
#include "UserToRoomRelationSet.h"

namespace client_server_protocol {

// The rooms found for a RoomsByRoomIdsRequest and their memberships. No error element.
class RoomsByRoomIdsResponse : public Message<RoomsByRoomIdsResponse, Response>
{
    OMBRIX_MESSAGE(RoomsByRoomIdsResponse)

public:
    static constexpr bool kErrorOnWire = false;

    RoomsByRoomIdsResponse() = default;
    RoomsByRoomIdsResponse(int requestId, const RoomSet &rooms, const UserToRoomRelationSet &userToRoomRelations)
        : Message(requestId, ResponseError()), m_rooms(rooms), m_userToRoomRelations(userToRoomRelations)
    {
    }

    const RoomSet &rooms() const { return m_rooms; }
    const UserToRoomRelationSet &userToRoomRelations() const { return m_userToRoomRelations; }

    // The relations travel as a list (wire order); the set orders them and drops repeats.
    struct RelationSetSerializer
    {
        static QByteArray toByteArray(const UserToRoomRelationSet &relations)
        {
            return client_server_protocol_impl::NetworkMessageUtil::toByteArray(relations.list());
        }
        static bool fromByteArray(const QByteArray &bytes, UserToRoomRelationSet *relations)
        {
            // Decoded into a local list first, so bytes that fail to decode leave *relations as it
            // was.
            QList<UserToRoomRelation> list;
            if (!client_server_protocol_impl::NetworkMessageUtil::fromByteArray(bytes, &list))
                return false;
            *relations = UserToRoomRelationSet(list);
            return true;
        }
    };

    OMBRIX_MESSAGE_FIELDS(
        OMBRIX_FIELD(m_rooms, Serialized<RoomSet, client_server_protocol_impl::RoomSerializer>)
            .withLabel("m_rooms.toString()"),
        OMBRIX_FIELD(m_userToRoomRelations, Serialized<UserToRoomRelationSet, RelationSetSerializer>)
            .withLabel("m_userToRoomRelations.toString()"))

    // All three elements are read before either set is decoded, so a missing element is
    // reported alone, without the decoders' lines.
    static RoomsByRoomIdsResponse fromArgs(const ArgList &args)
    {
        ArgReader reader(args);
        // Element order: 0 is the request id, 1 the rooms, 2 the relations. No error element is
        // read between them because kErrorOnWire is false.
        const int requestId = reader.nextInt32();
        const QByteArray roomBytes = reader.nextByteArray();
        const QByteArray relationBytes = reader.nextByteArray();
        RoomSet rooms;
        UserToRoomRelationSet relations;
        // The || stops at the first failure, which keeps the decoders from running on missing
        // elements; the relations are not decoded either once the rooms have failed.
        if (reader.hasError() || !client_server_protocol_impl::RoomSerializer::fromByteArray(roomBytes, &rooms)
            || !RelationSetSerializer::fromByteArray(relationBytes, &relations)) {
            // Also reached when a decoder failed, in which case the reader itself has no error.
            logReadFailure(args, reader);
            // Nothing partial is returned: rooms that decoded well and the request id are dropped
            // too.
            return RoomsByRoomIdsResponse();
        }
        return RoomsByRoomIdsResponse(requestId, rooms, relations);
    }

private:
    RoomSet m_rooms;
    UserToRoomRelationSet m_userToRoomRelations;
};

} // namespace client_server_protocol
