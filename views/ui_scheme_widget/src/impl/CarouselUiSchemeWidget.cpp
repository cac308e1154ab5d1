/*
 * Keeps the navigation pane as the first page of a carousel and slides to a room page when the
 * view context asks for one or the profile's stored room changes. Both routes meet in
 * onShowRoomWidgetRequested, which reuses the room's page or adds one and prunes the pages
 * between. The carousel's currentChanged signal drives the other pruning, of pages after the
 * current one.
 */
#include "impl/CarouselUiSchemeWidget.h"

#include "NavigationPane.h"
#include "RoomWidget.h"
#include "ShowRoomWidgetSpec.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "application_config/ProfileUpdatedEvent.h"
#include "config_sections/MainWidgetUiConfig.h"
#include "widgets/carousel/CarouselWidget.h"
#include "widgets/window/WidgetUtil.h"

namespace ui_scheme_widget_impl {

CarouselUiSchemeWidget::CarouselUiSchemeWidget(ViewContext *viewContext, QWidget *parent)
    : UiSchemeWidgetImpl(viewContext, parent)
    , m_carouselWidget(new CarouselWidget(this))
{
    setFocusProxy(m_carouselWidget);
    // Added first, the pane takes index 0, which deleteMiddleWidgets spares.
    m_carouselWidget->addWidget(NavigationPane::createImpl(viewContext, m_carouselWidget));
    m_carouselWidget->show();
    connect(m_carouselWidget, &CarouselWidget::currentChanged, this,
            &CarouselUiSchemeWidget::onCarouselWidgetCurrentChanged);
    connect(viewContext, &ViewContext::showRoomWidgetRequested, this,
            &CarouselUiSchemeWidget::onShowRoomWidgetRequested);
    connect(viewContext->profile(), &Profile::profileUpdated, this, &CarouselUiSchemeWidget::onProfileUpdated);
}

QWidget *CarouselUiSchemeWidget::findRoomWidget(qint64 roomId) const
{
    for (QWidget *page : m_carouselWidget->widgets()) {
        auto *roomWidget = qobject_cast<RoomWidget *>(page);
        if (roomWidget && roomWidget->roomId() == roomId)
            return roomWidget;
    }
    return nullptr;
}

void CarouselUiSchemeWidget::resizeEvent(QResizeEvent *event)
{
    UiSchemeWidgetImpl::resizeEvent(event);
    m_carouselWidget->setGeometry(rect());
}

void CarouselUiSchemeWidget::onCarouselWidgetCurrentChanged()
{
    deleteWidgetsAfterCurrentWidget();
}

void CarouselUiSchemeWidget::removeAndDeleteLater(QWidget *page)
{
    // Out of the carousel at once, but deleted from the event loop, as the page may still be
    // handling an event.
    m_carouselWidget->removeWidget(page);
    page->deleteLater();
}

void CarouselUiSchemeWidget::deleteWidgetsAfterCurrentWidget()
{
    // Held as a copy, so the indexes stay valid while pages leave the carousel.
    const QList<QWidget *> pages = m_carouselWidget->widgets();
    for (int i = m_carouselWidget->currentIndex() + 1; i < pages.size(); ++i)
        removeAndDeleteLater(pages.at(i));
}

void CarouselUiSchemeWidget::deleteMiddleWidgets()
{
    const QList<QWidget *> pages = m_carouselWidget->widgets();
    // Spares the first and last page: of pane, old room and new room only index 1 goes; of two
    // pages, none.
    for (int i = 1; i + 1 < pages.size(); ++i)
        removeAndDeleteLater(pages.at(i));
}

void CarouselUiSchemeWidget::onShowRoomWidgetRequested(const ShowRoomWidgetSpec &spec)
{
    WidgetUtil::showRaiseActivate(window());
    auto *roomWidget = qobject_cast<RoomWidget *>(findRoomWidget(spec.m_roomId));
    if (roomWidget) {
        m_carouselWidget->slideToWidget(roomWidget);
    } else {
        roomWidget = RoomWidget::createImpl(spec.m_roomId, viewContext(), m_carouselWidget);
        m_carouselWidget->addWidget(roomWidget);
        m_carouselWidget->slideForward();
        // Comes after slideForward, so the old page is still in place when the slide is started.
        deleteMiddleWidgets();
    }
    roomWidget->onAfterShow(spec);
}

void CarouselUiSchemeWidget::onProfileUpdated(const ProfileUpdatedEvent &event)
{
    const qint64 oldRoomId = MainWidgetUiConfig::getFrom(event.oldConfigSections()).m_currentRoomId;
    const qint64 newRoomId = MainWidgetUiConfig::getFrom(event.newConfigSections()).m_currentRoomId;
    // A stored room cleared to -1 leaves the page in view as it is.
    if (oldRoomId != newRoomId && newRoomId != -1)
        onShowRoomWidgetRequested(ShowRoomWidgetSpec(newRoomId));
}

} // namespace ui_scheme_widget_impl
