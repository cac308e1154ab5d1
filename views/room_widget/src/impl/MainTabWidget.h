#pragma once

#include <QList>
#include <QWidget>

class CarouselWidget;
class RemoteScreenPane;
class RoomToolBar;
class ViewContext;

namespace client_server_protocol {
class NetworkMessage;
class ScreenSharingFinishedEvent;
class ScreenVideoFrameEvent;
} // namespace client_server_protocol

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
    ~MainTabWidget() override;

    TextMessengerCarousel *textMessengerCarousel() const { return m_carousel; }
    RoomToolBar *roomToolBar() const { return m_roomToolBar; }
    RoomTabWidget *tabWidget() const { return m_tabWidget; }

    // The panes of the users sharing a screen into the room, docked or not, in order of
    // creation; at most one per user.
    const QList<RemoteScreenPane *> &remoteScreenPanes() const { return m_remoteScreenPanes; }
    RemoteScreenPane *findRemoteScreenPaneForUser(qint64 userId) const;

private:
    void onBackButtonClick();
    void onCurrentMessengerChanged();
    void onNetworkMessage(const client_server_protocol::NetworkMessage &networkMessage);
    void onRoomSideBarPageRequested(CarouselWidget *carousel);
    void handle(const client_server_protocol::ScreenVideoFrameEvent &event);
    void handle(const client_server_protocol::ScreenSharingFinishedEvent &event);
    void handleRemoteScreenPaneFirstNetworkMessageIfNotCreated(qint64 userId,
                                                               const client_server_protocol::NetworkMessage &message);
    RemoteScreenPane *createRemoteScreenPaneForUser(qint64 userId);
    void onRemoteScreenPaneTimeout(RemoteScreenPane *remoteScreenPane);

    qint64 m_roomId;
    ViewContext *m_viewContext;
    RoomToolBar *m_roomToolBar;
    RoomTabWidget *m_tabWidget;
    TextMessengerCarousel *m_carousel;
    QList<RemoteScreenPane *> m_remoteScreenPanes;
};

} // namespace room_widget_impl
