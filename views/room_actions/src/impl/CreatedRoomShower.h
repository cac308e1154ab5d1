#pragma once

#include <QObject>

class EngineEvent;
class ViewContext;

namespace room_actions_impl {

// Shows the room that the server created as soon as the engine reports it; gives up
// after 10 s. Lives at most as long as the profile's view context.
class CreatedRoomShower : public QObject
{
    Q_OBJECT

public:
    CreatedRoomShower(qint64 createdRoomId, ViewContext *viewContext);

    qint64 createdRoomId() const { return m_createdRoomId; }

private:
    void onEngineEvent(const EngineEvent &event);

    qint64 m_createdRoomId;
    ViewContext *m_viewContext;
    bool m_isDone = false;
};

} // namespace room_actions_impl
