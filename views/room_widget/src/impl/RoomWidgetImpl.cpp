#include "impl/RoomWidgetImpl.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "RoomSideBar.h"
#include "ShowRoomWidgetSpec.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "config_sections/MainWidgetUiConfig.h"
#include "dpi/DpiInfo.h"
#include "impl/MainTabWidget.h"
#include "impl/attachment/OpenAttachmentFileRoutine.h"
#include "impl/text_messenger/TextMessengerCarousel.h"
#include "permission_watchers/PermissionStateWatchers.h"
#include "widgets/carousel/CarouselWidget.h"
#include "widgets/misc/WidgetShaker.h"
#include "widgets/window/WidgetUtil.h"

namespace room_widget_impl {

namespace {

bool hasCarouselAncestor(const QWidget *widget)
{
    for (QWidget *w = widget->parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<CarouselWidget *>(w))
            return true;
    return false;
}

} // namespace

RoomWidgetImpl::RoomWidgetImpl(qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : RoomWidget(parent)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
    , m_mainTabWidget(nullptr)
    , m_sidebarPermissionWatcher(new UiCanSeeRoomSidebarPermissionWatcher(roomId, viewContext->model()->myUserId(),
                                                                          viewContext->model()->engine(), this))
{
    setBoundaryFirstWidgetOverlapInDip(0);
    setBoundarySecondWidgetOverlapInDip(8);
    connect(m_sidebarPermissionWatcher, &PermissionWatcher::changed, this,
            &RoomWidgetImpl::updateRoomSidebarVisibility);
    connect(viewContext->model()->engine(), &Engine::engineEvent, this, &RoomWidgetImpl::onEngineEvent);
    connect(this, &SplitterWidget::boundaryDraggingFinished, this, &RoomWidgetImpl::onBoundaryDraggingFinished);

    m_mainTabWidget = new MainTabWidget(roomId, viewContext, this);
    setFirstWidget(m_mainTabWidget);
    setFocusProxy(m_mainTabWidget);

    connect(viewContext->profile(), &Profile::profileUpdated, this, &RoomWidgetImpl::updateRoomSidebarVisibility);
    updateRoomSidebarVisibility();
    new OpenAttachmentFileRoutine(roomId, viewContext, this);
}

RoomWidgetImpl::~RoomWidgetImpl() = default;

void RoomWidgetImpl::onAfterShow(const ShowRoomWidgetSpec &spec)
{
    setFocus(Qt::OtherFocusReason);
    if (spec.m_textMessageIdToScrollTo != -1) {
        if (spec.m_isOpenDiscussionIfPossibleRequired) {
            openDiscussion(spec.m_textMessageIdToScrollTo, spec.m_positionToOpenDiscussionAt);
        } else if (spec.m_attachmentIdToScrollTo == -1) {
            scrollToTextMessage(spec.m_textMessageIdToScrollTo, spec.m_textMessageTextPosition,
                                spec.m_textMessageToScrollToVerticalMargin,
                                spec.m_isTextMessageToScrollToVerticalMarginFixed);
            if (spec.m_isTextMessageEditRequired)
                editTextMessage(spec.m_textMessageIdToScrollTo);
        } else {
            scrollToAttachment(spec.m_textMessageIdToScrollTo, spec.m_attachmentIdToScrollTo);
        }
    }
    if (spec.m_isWindowShakeRequired) {
        if (QWidget *window = WidgetUtil::findWindow(this)) {
            WidgetUtil::showRaiseActivate(window);
            WidgetShaker::shake(window);
        }
    }
}

void RoomWidgetImpl::scrollToFirstUnreadTextMessage()
{
    m_mainTabWidget->textMessengerCarousel()->scrollToFirstUnreadTextMessage();
}

void RoomWidgetImpl::scrollToTextMessage(qint64 textMessageId)
{
    m_mainTabWidget->textMessengerCarousel()->scrollToTextMessage(textMessageId);
}

void RoomWidgetImpl::scrollToTextMessage(qint64 textMessageId, int textPosition, int verticalMargin,
                                         bool isVerticalMarginFixed)
{
    m_mainTabWidget->textMessengerCarousel()->scrollToTextMessage(textMessageId, textPosition, verticalMargin,
                                                                  isVerticalMarginFixed);
}

void RoomWidgetImpl::scrollToAttachment(qint64 textMessageId, qint64 attachmentId)
{
    m_mainTabWidget->textMessengerCarousel()->scrollToAttachment(textMessageId, attachmentId);
}

void RoomWidgetImpl::openDiscussion(qint64 discussionTopMessageId, OpenDiscussionPosition position)
{
    m_mainTabWidget->textMessengerCarousel()->openDiscussion(discussionTopMessageId, position);
}

void RoomWidgetImpl::editTextMessage(qint64 textMessageId)
{
    m_mainTabWidget->textMessengerCarousel()->editTextMessage(textMessageId);
}

void RoomWidgetImpl::updateRoomSidebarVisibility()
{
    // In the carousel scheme the side bar is a carousel page of its own.
    if (hasCarouselAncestor(this))
        return;
    const RoomWidgetPrefs prefs = MainWidgetUiConfig::getFrom(m_viewContext->profile()).roomWidgetPrefs(m_roomId);
    const bool wanted = prefs.m_isRoomSideBarVisible && m_sidebarPermissionWatcher->permission().isGranted();
    if (wanted) {
        if (m_roomSideBar)
            return;
        m_roomSideBar = RoomSideBar::createImpl(m_roomId, m_viewContext, this);
        setSecondWidget(m_roomSideBar);
    } else if (m_roomSideBar) {
        delete m_roomSideBar.data();
    }
}

void RoomWidgetImpl::resizeEvent(QResizeEvent *)
{
    const RoomWidgetPrefs prefs = MainWidgetUiConfig::getFrom(m_viewContext->profile()).roomWidgetPrefs(m_roomId);
    setPreferredMainWidgetExtent(width() - DpiInfo(this).dipToLogicalX(prefs.m_roomSideBarWidthInDip));
}

void RoomWidgetImpl::onBoundaryDraggingFinished()
{
    if (!m_roomSideBar)
        return;
    MainWidgetUiConfig config = MainWidgetUiConfig::getFrom(m_viewContext->profile());
    RoomWidgetPrefs prefs = config.roomWidgetPrefs(m_roomId);
    prefs.m_roomSideBarWidthInDip = DpiInfo(this).logicalToDipX(m_roomSideBar->width());
    config.setRoomWidgetPrefs(prefs);
    config.saveTo(m_viewContext->profile());
}

void RoomWidgetImpl::onEngineEvent(const EngineEvent &event)
{
    if (event.type() == EngineEventType::RoomDeleted
        && static_cast<const RoomDeletedEngineEvent &>(event).roomId() == m_roomId)
        deleteLater();
}

} // namespace room_widget_impl
