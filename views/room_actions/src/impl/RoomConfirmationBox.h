#pragma once

#include "InteractiveConfirmationBox.h"

namespace room_actions_impl {

// A confirmation about one room: its text is rich text (names in it come escaped), and
// the room is shown accented while the box is open.
class RoomConfirmationBox : public InteractiveConfirmationBox
{
    Q_OBJECT

public:
    RoomConfirmationBox(qint64 roomId, const QString &title, const QString &richText,
                        const PermissionWatcher *permissionWatcher, ViewContext *viewContext);

    qint64 roomId() const { return m_roomId; }

private:
    qint64 m_roomId;
};

} // namespace room_actions_impl
