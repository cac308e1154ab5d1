#pragma once

#include <QWidget>

class RoomWidget;
class ViewContext;

namespace ui_scheme_widget_impl {

// A top-level window of its own for one room (split scheme): titled with the room's
// name, its geometry remembered per room, shown and hidden with the main window, closed
// by Escape.
class RoomWindow : public QWidget
{
    Q_OBJECT

public:
    RoomWindow(qint64 roomId, ViewContext *viewContext);

    qint64 roomId() const { return m_roomId; }
    RoomWidget *roomWidget() const { return m_roomWidget; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void onRoomDisplayNameModelUpdated();

    qint64 m_roomId;
    ViewContext *m_viewContext;
    RoomWidget *m_roomWidget;
};

} // namespace ui_scheme_widget_impl
