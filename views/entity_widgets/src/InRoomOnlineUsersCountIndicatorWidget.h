#pragma once

#include "AbstractIndicatorWidget.h"

class InRoomOnlineUsersWatcher;
class Model;
class PermissionWatcher;

// A pill-shaped badge with the number of a room's online users, shown only to users who
// may see presence statuses in the room and only while someone is online. Its height is
// fixed; its width follows the number.
class InRoomOnlineUsersCountIndicatorWidget : public AbstractIndicatorWidget
{
    Q_OBJECT

public:
    InRoomOnlineUsersCountIndicatorWidget(qint64 roomId, Model *model, QWidget *parent);

    QImage drawImage() const override;

private:
    InRoomOnlineUsersWatcher *m_inRoomOnlineUsersWatcher;
    PermissionWatcher *m_permissionWatcher;
};
