/*
 * Concrete pane whose single child, the scroll area, does the work.
 */
#pragma once

#include "InRoomUserPane.h"

namespace in_room_user_pane_impl {

class InRoomUsersScrollArea;

class InRoomUserPaneImpl : public InRoomUserPane
{
    Q_OBJECT

public:
    InRoomUserPaneImpl(qint64 roomId, ViewContext *viewContext, QWidget *parent);

    void setFilter(const InRoomUserPaneFilter &filter) override;

    InRoomUsersScrollArea *scrollArea() const { return m_scrollArea; }

private:
    // Created with this pane as its parent, so Qt deletes it.
    InRoomUsersScrollArea *m_scrollArea;
};

} // namespace in_room_user_pane_impl
