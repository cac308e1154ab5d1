#pragma once

#include "EntityPictureEditorNeeds.h"

class EngineEvent;
class ViewContext;

namespace room_actions_impl {

// The picture editor's host for a room: reads the stored room picture and sends the
// edited one (a 400 by 400 JPEG of the picture's centre square) to the server.
class EntityPictureEditorNeedsImpl : public EntityPictureEditorNeeds
{
public:
    EntityPictureEditorNeedsImpl(qint64 roomId, ViewContext *viewContext, QObject *parent);

    QImage entityPicture() const override;
    void updateEntityPicture(const QImage &image) override;
    bool canUpdateEntityPicture() const override;

    // The bytes sent for an image: empty for a null image (the picture is removed).
    static QByteArray encodedRoomPicture(const QImage &image);

private:
    void refreshRoomPictureImage();
    void onEngineEvent(const EngineEvent &event);

    qint64 m_roomId;
    ViewContext *m_viewContext;
    QImage m_roomPictureImage;
};

} // namespace room_actions_impl
