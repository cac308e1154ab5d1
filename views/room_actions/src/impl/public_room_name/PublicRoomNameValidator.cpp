/*
 * Copies the names of the other public rooms into a set when built and looks each text up there
 * before the inherited length check, so rooms named later go unnoticed.
 */
#include "impl/public_room_name/PublicRoomNameValidator.h"

#include "impl/Msg.h"

#include "Engine.h"
#include "Room.h"
#include "RoomEngine.h"
#include "RoomSet.h"
#include "input_validators/InputValidationResult.h"

namespace room_actions_impl {

namespace {

constexpr int MinLength = 1;
constexpr int MaxLength = 256;
const QString WarningColor = QStringLiteral("#ffb000");

} // namespace

PublicRoomNameValidator::PublicRoomNameValidator(qint64 roomId, Engine *engine, QObject *parent)
    : AbstractInputValidator(MinLength, MaxLength, parent)
{
    for (const Room &room : engine->roomEngine()->allRooms()) {
        if (room.roomType() == RoomType::Public && room.roomId() != roomId)
            m_takenNames.insert(room.roomName());
    }
}

InputValidationResult PublicRoomNameValidator::validate(const QString &text) const
{
    // The lookup is exact: with "General" taken, "general" and "General " pass on to the length
    // check.
    if (m_takenNames.contains(text))
        return InputValidationResult(true, text, Msg::duplicateName(), WarningColor);
    return AbstractInputValidator::validate(text);
}

} // namespace room_actions_impl
