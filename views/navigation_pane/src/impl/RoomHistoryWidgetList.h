#pragma once

#include "widgets/mmenu/MMenu.h"

class ProfileUpdatedEvent;
class ViewContext;

namespace navigation_pane_impl {

class RoomHistoryWidget;

// The pop-up list "Recent Rooms"; a choice makes its room the current room and closes it.
class RoomHistoryWidgetList : public MMenu
{
public:
    RoomHistoryWidgetList(ViewContext *viewContext, QWidget *parent);

    const QList<RoomHistoryWidget *> &rows() const { return m_rows; }

    void updateFromConfig();
    void onProfileUpdated(const ProfileUpdatedEvent &event);
    void onRoomHistoryWidgetClicked(RoomHistoryWidget *row);

private:
    ViewContext *m_viewContext;
    QList<RoomHistoryWidget *> m_rows;
};

} // namespace navigation_pane_impl
