#pragma once

#include "Room.h"
#include "RoomSet.h"

#include <QByteArray>

namespace client_server_protocol_impl {

// Rooms (one at a time only as members of a set) inside message arguments.
class RoomSerializer
{
public:
    RoomSerializer() = delete;

    static QByteArray toByteArray(const Room &room);
    static bool fromByteArray(const QByteArray &bytes, Room *room);
    static QByteArray toByteArray(const RoomSet &rooms);
    static bool fromByteArray(const QByteArray &bytes, RoomSet *rooms);
};

} // namespace client_server_protocol_impl
