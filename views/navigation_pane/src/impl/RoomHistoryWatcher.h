#pragma once

#include <QObject>

class EngineEvent;
class ProfileUpdatedEvent;
class ViewContext;

namespace navigation_pane_impl {

// Keeps the profile's room history: the room shown before each change of the current
// room goes to the front, without duplicates, at most ten; rooms that are gone drop out.
class RoomHistoryWatcher : public QObject
{
public:
    static constexpr int MaxSize = 10;

    RoomHistoryWatcher(ViewContext *viewContext, QObject *parent);

    void refresh();
    void onEngineEvent(const EngineEvent &event);
    void onProfileUpdated(const ProfileUpdatedEvent &event);

private:
    ViewContext *m_viewContext;
};

} // namespace navigation_pane_impl
