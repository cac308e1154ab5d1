#pragma once

#include "RoomPermissionKey.h"
#include "RoomPermissions.h"
#include "RoomType.h"
#include "impl/SentLayer.h"

#include <QWidget>

class QGridLayout;
class ViewContext;

namespace permissions_dialog_impl {

class RoomPermissionLevel;

// The "Private Chats" and "Group Chats" tabs: the room permissions in four sections, with a
// column for the basic level of the room type, with a public room one for that room's own
// level, and with a user too one for the user's personal level in it. Administrators edit
// the first column, the room's moderators (and administrators among its members) the
// others. A column keeps showing what it sent until the change is stored or refused.
class RoomPermissionTable : public QWidget
{
    Q_OBJECT

public:
    RoomPermissionTable(RoomType roomType, qint64 userId, qint64 roomId, ViewContext *viewContext,
                        QWidget *parent = nullptr);
    RoomPermissionTable(RoomType roomType, ViewContext *viewContext, QWidget *parent = nullptr);

    void addSectionTitle(const QString &text);
    void addPermission(const RoomPermissionKey &key);
    void loadControls();

    RoomPermissionLevel *commonToAllInAnyRoomLevel() const { return m_anyRoom; }
    RoomPermissionLevel *commonToAllInSpecificPublicRoomLevel() const { return m_specificRoom; }
    RoomPermissionLevel *individualInSpecificPublicRoomLevel() const { return m_individual; }
    QGridLayout *gridLayout() const { return m_grid; }

public slots:
    void onCommonToAllInAnyRoomLevelEdited();
    void onCommonToAllInSpecificPublicRoomLevelEdited();
    void onIndividualInSpecificPublicRoomLevelEdited();

private:
    RoomType m_roomType;
    qint64 m_userId;
    qint64 m_roomId;
    ViewContext *m_viewContext;
    RoomPermissionLevel *m_anyRoom = nullptr;
    RoomPermissionLevel *m_specificRoom = nullptr;
    RoomPermissionLevel *m_individual = nullptr;
    QGridLayout *m_grid = nullptr;
    SentLayer<RoomPermissions> m_anyRoomSent;
    SentLayer<RoomPermissions> m_specificRoomSent;
    SentLayer<RoomPermissions> m_individualSent;
};

} // namespace permissions_dialog_impl
