#pragma once

#include <QWidget>

class RoomDisplayNameLabel;
class ViewContext;

namespace navigation_pane_impl {

// One row of the recent rooms: the room's picture (the peer's for a private chat) and name.
class RoomHistoryWidget : public QWidget
{
    Q_OBJECT

public:
    RoomHistoryWidget(ViewContext *viewContext, qint64 roomId, QWidget *parent);

    qint64 roomId() const { return m_roomId; }
    QWidget *pictureWidget() const { return m_picture; }
    RoomDisplayNameLabel *nameLabel() const { return m_name; }

    QWidget *createRoomPictureWidget();
    void adjustColors();

signals:
    void clicked(navigation_pane_impl::RoomHistoryWidget *self);

private:
    ViewContext *m_viewContext;
    qint64 m_roomId;
    QWidget *m_picture;
    RoomDisplayNameLabel *m_name;
};

} // namespace navigation_pane_impl

Q_DECLARE_METATYPE(navigation_pane_impl::RoomHistoryWidget *)
