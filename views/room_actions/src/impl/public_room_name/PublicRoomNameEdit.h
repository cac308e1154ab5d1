#pragma once

#include "widgets/text_field/MTextField.h"

class Engine;
class EngineEvent;

namespace room_actions_impl {

// The name field of a group chat: starts with the stored name and warns of the name of
// another group chat, following the rooms as they change.
class PublicRoomNameEdit : public MTextField
{
public:
    PublicRoomNameEdit(qint64 roomId, Engine *engine, QWidget *parent);
    // For a new room.
    PublicRoomNameEdit(Engine *engine, QWidget *parent);

private:
    void installValidator();
    void onEngineEvent(const EngineEvent &event);

    Engine *m_engine;
    qint64 m_roomId;
};

} // namespace room_actions_impl
