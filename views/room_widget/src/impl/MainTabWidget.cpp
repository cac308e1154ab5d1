#include "impl/MainTabWidget.h"

#include "Network.h"
#include "RoomSideBar.h"
#include "RoomToolBar.h"
#include "ViewContext.h"
#include "impl/RoomTabWidget.h"
#include "impl/text_messenger/TextMessenger.h"
#include "impl/text_messenger/TextMessengerCarousel.h"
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

void MainTabWidget::onCurrentMessengerChanged()
{
    if (const TextMessenger *messenger = m_carousel->currentMessenger())
        m_roomToolBar->setParentTextMessageId(messenger->parentTextMessageId());
}

void MainTabWidget::onBackButtonClick()
{
    if (m_carousel->currentIndex() > 0) {
        m_carousel->slideBackward();
        return;
    }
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
    if (networkMessage.type() == NetworkMessageType::TextMessageDeletedEvent) {
        const qint64 deletedId = static_cast<const TextMessageDeletedEvent &>(networkMessage).textMessageId();
        const TextMessenger *messenger = m_carousel->currentMessenger();
        if (messenger && messenger->parentTextMessageId() == deletedId)
            m_carousel->slideBackward();
    }
}

void MainTabWidget::onRoomSideBarPageRequested(CarouselWidget *carousel)
{
    RoomSideBar *sideBar = RoomSideBar::createImpl(m_roomId, m_viewContext, carousel);
    carousel->addWidget(sideBar);
    carousel->slideToWidget(sideBar);
}

} // namespace room_widget_impl
