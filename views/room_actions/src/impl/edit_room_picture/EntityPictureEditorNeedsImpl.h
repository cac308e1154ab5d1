#pragma once

#include "StoredEntityPictureNeeds.h"

namespace room_actions_impl {

// The picture editor's host for a room: its stored picture, changed while logged in.
class EntityPictureEditorNeedsImpl : public StoredEntityPictureNeeds
{
public:
    EntityPictureEditorNeedsImpl(qint64 roomId, ViewContext *viewContext, QObject *parent);
};

} // namespace room_actions_impl
