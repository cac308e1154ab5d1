/*
 * A name field that checks its text against the rooms of the engine. It installs a validator at
 * construction and a new one whenever a room is created, updated or deleted.
 */
#include "impl/public_room_name/PublicRoomNameEdit.h"

#include "impl/public_room_name/PublicRoomNameValidator.h"

#include "Engine.h"
#include "EngineEvent.h"
#include "Room.h"
#include "RoomEngine.h"

namespace room_actions_impl {

PublicRoomNameEdit::PublicRoomNameEdit(qint64 roomId, Engine *engine, QWidget *parent)
    : MTextField(SingleLineEditor, parent)
    , m_engine(engine)
    , m_roomId(roomId)
{
    installValidator();
    setText(engine->roomEngine()->findRoomByRoomId(roomId).roomName());
    connect(engine, &Engine::engineEvent, this, &PublicRoomNameEdit::onEngineEvent);
}

// The id -1 stands for a room that does not exist yet.
PublicRoomNameEdit::PublicRoomNameEdit(Engine *engine, QWidget *parent) : PublicRoomNameEdit(-1, engine, parent)
{
}

void PublicRoomNameEdit::installValidator()
{
    setInputValidator(new PublicRoomNameValidator(m_roomId, m_engine, this));
}

void PublicRoomNameEdit::onEngineEvent(const EngineEvent &event)
{
    switch (event.type()) {
    case EngineEventType::RoomCreated:
    case EngineEventType::RoomUpdated:
    case EngineEventType::RoomDeleted:
        // Only the validator is replaced; the text the user has typed stays, even when the room's
        // stored name changes.
        installValidator();
        break;
    default:
        break;
    }
}

} // namespace room_actions_impl
