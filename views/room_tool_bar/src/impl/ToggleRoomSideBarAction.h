#pragma once

#include "InteractiveAction.h"

class CarouselWidget;

namespace room_tool_bar_impl {

// Shows or hides the room's side bar: toggles the room's stored preference, or, in the
// carousel scheme, opens the side bar as a page of that carousel.
class ToggleRoomSideBarAction : public InteractiveAction
{
    Q_OBJECT

public:
    ToggleRoomSideBarAction(qint64 roomId, ViewContext *viewContext, QObject *parent);

    void refresh() override;
    void onTriggered() override;

signals:
    // In the carousel scheme: the side bar is wanted as a page of that carousel.
    void sideBarPageRequested(CarouselWidget *carousel);

private:
    qint64 m_roomId;
};

} // namespace room_tool_bar_impl
