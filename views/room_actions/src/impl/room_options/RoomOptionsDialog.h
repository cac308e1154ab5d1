/*
 * Declares a window with one toggle per setting; popup builds it inside a tool widget, and the
 * getters give access to the toggles.
 */
#pragma once

#include <QWidget>

class ViewContext;

namespace room_actions_impl {

class AutoAddNewUsersToRoomToggle;
class CanUsersSelfAddToRoomToggle;
class CanUsersSelfRemoveFromRoomToggle;

// The three membership settings of a group chat, one dialog per room, user and profile.
class RoomOptionsDialog : public QWidget
{
public:
    // Takes no parent, so a direct caller has to see to its deletion.
    RoomOptionsDialog(qint64 roomId, ViewContext *viewContext);

    static void popup(qint64 roomId, ViewContext *viewContext);

    AutoAddNewUsersToRoomToggle *autoAddNewUsersToRoomToggle() const { return m_autoAddNewUsersToRoomToggle; }
    CanUsersSelfAddToRoomToggle *canUsersSelfAddToRoomToggle() const { return m_canUsersSelfAddToRoomToggle; }
    CanUsersSelfRemoveFromRoomToggle *canUsersSelfRemoveFromRoomToggle() const
    {
        return m_canUsersSelfRemoveFromRoomToggle;
    }

private:
    // Qt children of the dialog and deleted with it, so pointers from the getters must not be used
    // after it is gone.
    AutoAddNewUsersToRoomToggle *m_autoAddNewUsersToRoomToggle;
    CanUsersSelfAddToRoomToggle *m_canUsersSelfAddToRoomToggle;
    CanUsersSelfRemoveFromRoomToggle *m_canUsersSelfRemoveFromRoomToggle;
};

} // namespace room_actions_impl
