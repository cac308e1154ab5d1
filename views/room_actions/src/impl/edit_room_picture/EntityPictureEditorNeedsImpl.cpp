/*
 * Fixes the base class to the room picture kind, so callers supply only a room id.
 */
#include "impl/edit_room_picture/EntityPictureEditorNeedsImpl.h"

namespace room_actions_impl {

EntityPictureEditorNeedsImpl::EntityPictureEditorNeedsImpl(qint64 roomId, ViewContext *viewContext, QObject *parent)
    : StoredEntityPictureNeeds(StoredEntityPictureKind::RoomPicture, roomId, viewContext, parent)
{
}

} // namespace room_actions_impl
