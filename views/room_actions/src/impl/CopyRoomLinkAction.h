#pragma once

#include "InteractiveAction.h"

namespace room_actions_impl {

// "Copy Room Link": puts the room's in-app link on the clipboard.
class CopyRoomLinkAction : public InteractiveAction
{
public:
    CopyRoomLinkAction(qint64 roomId, ViewContext *viewContext, QObject *parent);

    // "ombrix:///room/" and the id.
    static QString roomLink(qint64 roomId);

    void onTriggered() override;

private:
    qint64 m_roomId;
};

} // namespace room_actions_impl
