#pragma once

#include "SelectPublicRoomsMenu.h"
#include "SelectUsersMenu.h"
#include "prime/FlatSet.h"

#include <QObject>
#include <QPointer>

class ViewContext;

namespace permissions_dialog_impl {

// Picks a user, then one of the group chats the user is a member of, and opens the window
// of that user in that room. Dismissing a picker ends it with nothing opened.
class UserInRoomPermissionsSelectorHelper : public QObject
{
    Q_OBJECT

public:
    UserInRoomPermissionsSelectorHelper(ViewContext *viewContext, QObject *parent);

    SelectUsersMenu *userPicker() const { return m_userPicker; }
    SelectPublicRoomsMenu *roomPicker() const { return m_roomPicker; }

public slots:
    void onOpenUserPermissionsMenuSelectedUserIdsChanged(const FlatSet<qint64> &userIds);
    void onOpenRoomPermissionsMenuSelectedRoomIdsChanged(const FlatSet<qint64> &roomIds);

private:
    ViewContext *m_viewContext;
    qint64 m_userId = -1;
    qint64 m_roomId = -1;
    QPointer<SelectUsersMenu> m_userPicker;
    QPointer<SelectPublicRoomsMenu> m_roomPicker;
};

} // namespace permissions_dialog_impl
