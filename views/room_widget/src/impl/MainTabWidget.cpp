/*
 * Stacks the room tool bar over the tabs and links them: the tool bar's back button and side bar
 * request, changes of the current messenger, and the network's messages all pass through here. A
 * user's first screen frame creates a pane in a new tab; the pane takes later frames itself, and a
 * finish event or its own timeout retires it. The lookups go by m_remoteScreenPanes, so each way a
 * pane ends has to take it off that list.
 */
#include "impl/MainTabWidget.h"

#include "Engine.h"
#include "Model.h"
#include "Network.h"
#include "RemoteScreenPane.h"
#include "RoomSideBar.h"
#include "RoomToolBar.h"
#include "User.h"
#include "UserEngine.h"
#include "ViewContext.h"
#include "impl/Msg.h"
#include "impl/RoomTabWidget.h"
#include "impl/text_messenger/TextMessenger.h"
#include "impl/text_messenger/TextMessengerCarousel.h"
#include "screen_sharing_and_remote_control/ScreenSharingFinishedEvent.h"
#include "screen_sharing_and_remote_control/ScreenVideoFrameEvent.h"
#include "text_message/delete/TextMessageDeletedEvent.h"

#include <QVBoxLayout>

namespace room_widget_impl {

MainTabWidget::MainTabWidget(qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
    , m_roomToolBar(RoomToolBar::createImpl(roomId, viewContext, this))
    , m_tabWidget(new RoomTabWidget(this))
    , m_carousel(new TextMessengerCarousel(viewContext, roomId, this))
{
    m_tabWidget->addTab(m_carousel, m_carousel->roomMessenger()->windowTitle());
    m_tabWidget->setCurrentIndex(0);
    // With the messengers as the only tab the bar stays hidden; it appears once a shared screen
    // adds a second tab.
    m_tabWidget->setTabBarAutoHide(true);
    m_tabWidget->setMovable(true);
    m_tabWidget->setDocumentMode(true);
    setFocusProxy(m_tabWidget);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_roomToolBar, 0, Qt::AlignTop);
    layout->addWidget(m_tabWidget, 1);

    connect(m_carousel, &CarouselWidget::currentChanged, this, &MainTabWidget::onCurrentMessengerChanged);
    connect(m_roomToolBar, &RoomToolBar::backButtonClicked, this, &MainTabWidget::onBackButtonClick);
    connect(m_roomToolBar, &RoomToolBar::roomSideBarPageRequested, this, &MainTabWidget::onRoomSideBarPageRequested);
    connect(viewContext->network(), &Network::networkMessage, this, &MainTabWidget::onNetworkMessage);
}

// Deleting the children emits destroyed when m_remoteScreenPanes is already gone, and the lambda
// connected in createRemoteScreenPaneForUser would then touch a dead list, so the panes'
// connections to this object are cut first.
MainTabWidget::~MainTabWidget()
{
    // Docked panes go with the children, after this object's list.
    for (RemoteScreenPane *pane : std::as_const(m_remoteScreenPanes))
        disconnect(pane, nullptr, this, nullptr);
}

void MainTabWidget::onCurrentMessengerChanged()
{
    if (const TextMessenger *messenger = m_carousel->currentMessenger())
        m_roomToolBar->setParentTextMessageId(messenger->parentTextMessageId());
}

void MainTabWidget::onBackButtonClick()
{
    // Go back within the room first: from index 1, a click slides to the messenger before it and
    // leaves the room itself on view.
    if (m_carousel->currentIndex() > 0) {
        m_carousel->slideBackward();
        return;
    }
    // At the first messenger the click leaves the room by sliding the nearest carousel around this
    // widget; with none above it, nothing happens. The search starts at the parent, so m_carousel,
    // being a child, is never found here.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *carousel = qobject_cast<CarouselWidget *>(w)) {
            carousel->slideBackward();
            return;
        }
    }
}

void MainTabWidget::onNetworkMessage(const client_server_protocol::NetworkMessage &networkMessage)
{
    using namespace client_server_protocol;
    switch (networkMessage.type()) {
    case NetworkMessageType::TextMessageDeletedEvent: {
        const qint64 deletedId = static_cast<const TextMessageDeletedEvent &>(networkMessage).textMessageId();
        const TextMessenger *messenger = m_carousel->currentMessenger();
        // Only the discussion on view is left, and only when the deleted message is the one it
        // hangs on.
        if (messenger && messenger->parentTextMessageId() == deletedId)
            m_carousel->slideBackward();
        break;
    }
    case NetworkMessageType::ScreenVideoFrameEvent:
        handle(static_cast<const ScreenVideoFrameEvent &>(networkMessage));
        break;
    case NetworkMessageType::ScreenSharingFinishedEvent:
        handle(static_cast<const ScreenSharingFinishedEvent &>(networkMessage));
        break;
    default:
        break;
    }
}

void MainTabWidget::handle(const client_server_protocol::ScreenVideoFrameEvent &event)
{
    if (event.roomId() == m_roomId)
        handleRemoteScreenPaneFirstNetworkMessageIfNotCreated(event.screenPublisherUserId(), event);
}

void MainTabWidget::handle(const client_server_protocol::ScreenSharingFinishedEvent &event)
{
    if (event.roomId() != m_roomId)
        return;
    RemoteScreenPane *pane = findRemoteScreenPaneForUser(event.screenPublisherUserId());
    if (!pane)
        return;
    pane->hide();
    pane->deleteLater();
    // deleteLater keeps the pane alive until the event loop runs, so it leaves the list at once: a
    // new frame from the same user then builds a fresh pane instead of finding this one.
    m_remoteScreenPanes.removeAll(pane);
}

void MainTabWidget::handleRemoteScreenPaneFirstNetworkMessageIfNotCreated(
    qint64 userId, const client_server_protocol::NetworkMessage &message)
{
    if (findRemoteScreenPaneForUser(userId))
        return;
    // The pane listens to the network from now on; this message went out before it did.
    createRemoteScreenPaneForUser(userId)->onNetworkMessage(message);
}

RemoteScreenPane *MainTabWidget::findRemoteScreenPaneForUser(qint64 userId) const
{
    for (RemoteScreenPane *pane : m_remoteScreenPanes)
        if (pane->screenPublisherUserId() == userId)
            return pane;
    return nullptr;
}

RemoteScreenPane *MainTabWidget::createRemoteScreenPaneForUser(qint64 userId)
{
    RemoteScreenPane *pane = RemoteScreenPane::createImpl(m_roomId, userId, m_viewContext, this);
    connect(pane, &RemoteScreenPane::timeout, this, &MainTabWidget::onRemoteScreenPaneTimeout);
    // An undocked pane is no child any more: it goes with the room widget all the same.
    connect(this, &QObject::destroyed, pane, &QObject::deleteLater);
    // Covers a pane deleted in some other way than the finish event or timeout. The pointer is
    // only compared, never followed, as the pane is already being destroyed.
    connect(pane, &QObject::destroyed, this, [this, pane] { m_remoteScreenPanes.removeAll(pane); });
    m_remoteScreenPanes.append(pane);
    const User user = m_viewContext->model()->engine()->userEngine()->findUserByUserId(userId);
    // Set before addTab, which takes the tab text from it. The suffix brings its own spacing, so
    // Ann becomes "Ann's Screen" in English and "Ann - Pantalla" in Spanish.
    pane->setWindowTitle(user.displayName() + Msg::s_screen());
    pane->show();
    m_tabWidget->setCurrentIndex(m_tabWidget->addTab(pane, pane->windowTitle()));
    return pane;
}

void MainTabWidget::onRemoteScreenPaneTimeout(RemoteScreenPane *remoteScreenPane)
{
    m_remoteScreenPanes.removeAll(remoteScreenPane);
    remoteScreenPane->hide();
    remoteScreenPane->deleteLater();
}

void MainTabWidget::onRoomSideBarPageRequested(CarouselWidget *carousel)
{
    RoomSideBar *sideBar = RoomSideBar::createImpl(m_roomId, m_viewContext, carousel);
    // The side bar has to be a page of the carousel before the carousel can slide to it.
    carousel->addWidget(sideBar);
    carousel->slideToWidget(sideBar);
}

} // namespace room_widget_impl
