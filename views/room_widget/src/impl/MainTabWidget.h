#pragma once

#include <QWidget>

class CarouselWidget;
class RoomToolBar;
class ViewContext;

namespace client_server_protocol {
class NetworkMessage;
}

namespace room_widget_impl {

class RoomTabWidget;
class TextMessengerCarousel;

// The first pane of a room widget: the room tool bar above the room's tabs, the first of
// which is the carousel of messengers.
class MainTabWidget : public QWidget
{
    Q_OBJECT

public:
    MainTabWidget(qint64 roomId, ViewContext *viewContext, QWidget *parent);

    TextMessengerCarousel *textMessengerCarousel() const { return m_carousel; }
    RoomToolBar *roomToolBar() const { return m_roomToolBar; }
    RoomTabWidget *tabWidget() const { return m_tabWidget; }

private:
    void onBackButtonClick();
    void onCurrentMessengerChanged();
    void onNetworkMessage(const client_server_protocol::NetworkMessage &networkMessage);
    void onRoomSideBarPageRequested(CarouselWidget *carousel);

    qint64 m_roomId;
    ViewContext *m_viewContext;
    RoomToolBar *m_roomToolBar;
    RoomTabWidget *m_tabWidget;
    TextMessengerCarousel *m_carousel;
};

} // namespace room_widget_impl
