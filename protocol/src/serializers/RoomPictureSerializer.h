/*
 * Turns a RoomPicture into bytes and back, for the picture fields of RoomPictureChangedEvent and
 * RoomPictureResponse, which name this class in Serialized.
 */
#pragma once

#include "RoomPicture.h"

#include <QByteArray>

namespace client_server_protocol_impl {

// Room pictures inside message arguments.
class RoomPictureSerializer
{
public:
    RoomPictureSerializer() = delete;

    static QByteArray toByteArray(const RoomPicture &roomPicture);
    static bool fromByteArray(const QByteArray &bytes, RoomPicture *roomPicture);
};

} // namespace client_server_protocol_impl
