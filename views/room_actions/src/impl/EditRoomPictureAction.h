#pragma once

#include "InteractiveAction.h"

class QWidget;

namespace room_actions_impl {

// "Edit Room Picture": the picture editor of the room, one per room and profile.
class EditRoomPictureAction : public InteractiveAction
{
    Q_OBJECT

public:
    EditRoomPictureAction(qint64 roomId, ViewContext *viewContext, QObject *parent);

    void onTriggered() override;
    // The editor over the room's picture host, which lives as long as the editor.
    QWidget *createRoomPictureEditor();

private:
    qint64 m_roomId;
};

} // namespace room_actions_impl
