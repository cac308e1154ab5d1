#pragma once

#include "widgets/button/MButton.h"

class ProfileUpdatedEvent;
class ViewContext;

namespace navigation_pane_impl {

// "Recent rooms": pops up the room history; disabled while it holds no room.
class ShowRoomHistoryButton : public MButton
{
public:
    ShowRoomHistoryButton(ViewContext *viewContext, QWidget *parent);

    void adjust();
    void onClicked();
    void onProfileUpdated(const ProfileUpdatedEvent &event);

private:
    ViewContext *m_viewContext;
};

} // namespace navigation_pane_impl
