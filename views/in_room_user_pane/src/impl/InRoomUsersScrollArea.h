#pragma once

#include "InRoomUserPaneFilter.h"

#include <QScrollArea>

class ViewContext;

namespace in_room_user_pane_impl {

class InRoomUsersWidget;

// Scrolls the member grid and tells it which part of it is visible.
class InRoomUsersScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    InRoomUsersScrollArea(qint64 roomId, ViewContext *viewContext, QWidget *parent);

    void setFilter(const InRoomUserPaneFilter &filter);
    InRoomUsersWidget *inRoomUsersWidget() const { return m_inRoomUsersWidget; }

public slots:
    void onViewportChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    InRoomUsersWidget *m_inRoomUsersWidget;
};

} // namespace in_room_user_pane_impl
