/*
 * Ties a confirmation to one room: the base class receives the texts and the permission watcher,
 * then the constructor switches the text label to rich text and registers the accent.
 */
#include "impl/RoomConfirmationBox.h"

#include "EntityAccents.h"

#include <QLabel>

namespace room_actions_impl {

RoomConfirmationBox::RoomConfirmationBox(qint64 roomId, const QString &title, const QString &richText,
                                         const PermissionWatcher *permissionWatcher, ViewContext *viewContext)
    : InteractiveConfirmationBox(title, richText, permissionWatcher, viewContext)
    , m_roomId(roomId)
{
    body()->textLabel()->setTextFormat(Qt::RichText);
    EntityAccents::instance(viewContext)->registerEntityAccenter(EntityType::Room, roomId, this);
}

} // namespace room_actions_impl
