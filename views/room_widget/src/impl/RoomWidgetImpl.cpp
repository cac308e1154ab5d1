/*
 * Joins the main tab pane and an optional side bar in a splitter, and passes the shell's requests
 * on to the messenger carousel. The side bar follows two conditions, the stored preference and the
 * user's permission, and is created or deleted as they change. Its width is kept in the profile:
 * resizing reads it and a finished drag writes it. Showing and hiding the widget also maintain the
 * navigation history, by rules that differ with the UI scheme, so the two event handlers have to
 * be changed together.
 */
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
#include "NavigationHistory.h"
#include "UiSchemeType.h"
#include "impl/MainTabWidget.h"
#include "impl/text_messenger/TextMessenger.h"
#include "impl/attachment/OpenAttachmentFileRoutine.h"
#include "impl/text_messenger/TextMessengerCarousel.h"
#include "permission_watchers/PermissionStateWatchers.h"
#include "widgets/carousel/CarouselWidget.h"
#include "widgets/misc/WidgetShaker.h"
#include "widgets/window/WidgetUtil.h"

#include <QHideEvent>
#include <QShowEvent>

namespace room_widget_impl {

namespace {

// The search starts at the parent and goes by the present ancestors, so the answer can change when
// the widget is moved to another parent.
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

    // The scrolling, discussion, editing and history methods go through m_mainTabWidget without a
    // null test, so it has to exist before any of them can run.
    m_mainTabWidget = new MainTabWidget(roomId, viewContext, this);
    setFirstWidget(m_mainTabWidget);
    setFocusProxy(m_mainTabWidget);

    connect(viewContext->profile(), &Profile::profileUpdated, this, &RoomWidgetImpl::updateRoomSidebarVisibility);
    // The signals connected above report changes only, so the initial state has to be applied by a
    // direct call.
    updateRoomSidebarVisibility();
    new OpenAttachmentFileRoutine(roomId, viewContext, this);
}

RoomWidgetImpl::~RoomWidgetImpl() = default;

void RoomWidgetImpl::onAfterShow(const ShowRoomWidgetSpec &spec)
{
    setFocus(Qt::OtherFocusReason);
    // An id of -1 means no target. A requested discussion goes before an attachment, and editing
    // applies only when neither is asked for: message 42 with attachment 7 is scrolled to the
    // attachment and the edit flag is ignored, while message 42 with attachment -1 is scrolled to
    // and then edited if required.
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
    // Independent of the scroll target. The window is raised before the shake so that the movement
    // can be seen.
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

// Can be called at any time and as often as needed: it compares the wanted state with the present
// one and leaves a side bar that already fits untouched, which matters because each profile update
// ends up here.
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
        // Nothing resets m_roomSideBar here; the null tests in this class count on it turning null
        // by itself once the side bar is deleted.
        delete m_roomSideBar.data();
    }
}

void RoomWidgetImpl::resizeEvent(QResizeEvent *)
{
    const RoomWidgetPrefs prefs = MainWidgetUiConfig::getFrom(m_viewContext->profile()).roomWidgetPrefs(m_roomId);
    // The side bar keeps its stored width and the main pane takes the rest: with a width of 1000
    // and a side bar that converts to 300, the main pane is asked to be 700 wide.
    setPreferredMainWidgetExtent(width() - DpiInfo(this).dipToLogicalX(prefs.m_roomSideBarWidthInDip));
}

void RoomWidgetImpl::onBoundaryDraggingFinished()
{
    if (!m_roomSideBar)
        return;
    // The configuration is read afresh and only this room's width is changed, so the other
    // settings are written back as they were. The width is stored in device-independent units to
    // hold on screens of another scale.
    MainWidgetUiConfig config = MainWidgetUiConfig::getFrom(m_viewContext->profile());
    RoomWidgetPrefs prefs = config.roomWidgetPrefs(m_roomId);
    prefs.m_roomSideBarWidthInDip = DpiInfo(this).logicalToDipX(m_roomSideBar->width());
    config.setRoomWidgetPrefs(prefs);
    config.saveTo(m_viewContext->profile());
}

// Describes the present reading position by the first visible message and its offset. Without a
// messenger or a visible message it returns a default entry, which both event handlers test with
// isNull before they touch the history. A discussion's entry also carries its parent message,
// which showEvent compares.
NavigationHistoryRoomEntry RoomWidgetImpl::createNavigationHistoryRoomEntry() const
{
    const TextMessenger *messenger = m_mainTabWidget->textMessengerCarousel()->currentMessenger();
    qint64 textMessageId = -1;
    int offset = 0;
    if (!messenger || !messenger->findFirstVisibleTextMessage(&textMessageId, &offset) || textMessageId == -1)
        return NavigationHistoryRoomEntry();
    if (messenger->isDiscussionMessenger())
        return NavigationHistoryRoomEntry::createForRoomDiscussion(m_roomId, textMessageId,
                                                                   messenger->parentTextMessageId(), offset);
    return NavigationHistoryRoomEntry::createForRoom(m_roomId, textMessageId, offset);
}

// Tells navigation from other causes of showing and hiding. Spontaneous events come from the
// window system, as when a window is minimised, and don't mean that the user went to another room;
// neither does a change while the main widget is hidden. In the carousel scheme a room widget
// outside a carousel doesn't count.
bool RoomWidgetImpl::isHistoryRelevant(const QEvent *event) const
{
    if (event->spontaneous())
        return false;
    const QWidget *mainWidget = m_viewContext->mainWidget();
    if (!mainWidget || !mainWidget->isVisible())
        return false;
    if (m_viewContext->uiSchemeType() == UiSchemeType::Carousel && !hasCarouselAncestor(this))
        return false;
    return true;
}

void RoomWidgetImpl::hideEvent(QHideEvent *event)
{
    RoomWidget::hideEvent(event);
    if (!isHistoryRelevant(event))
        return;
    const NavigationHistoryRoomEntry entry = createNavigationHistoryRoomEntry();
    if (entry.isNull())
        return;
    NavigationHistory *history = m_viewContext->model()->navigationHistory();
    const UiSchemeType scheme = m_viewContext->uiSchemeType();
    // The split scheme records a room when it is left; showEvent removes an entry again if the
    // current one is for the room being shown.
    if (scheme == UiSchemeType::Split) {
        history->push(entry);
    } else if (scheme == UiSchemeType::Single || scheme == UiSchemeType::Carousel) {
        // The room's own entry is refreshed with the latest position where there is one, first
        // looking at the current entry and then at the previous. If the current entry is for room
        // 9 and the previous for room 7, hiding room 7 replaces the previous one. A new entry is
        // pushed only when the current one isn't for this room and there is no previous; otherwise
        // the history stays as it is.
        const NavigationHistoryRoomEntry current = history->currentEntry();
        const NavigationHistoryRoomEntry previous = history->previousEntry();
        if (!current.isNull() && current.roomId() == m_roomId)
            history->replace(history->currentIndex(), entry);
        else if (previous.isNull())
            history->push(entry);
        else if (previous.roomId() == entry.roomId())
            history->replace(history->previousIndex(), entry);
    }
}

void RoomWidgetImpl::showEvent(QShowEvent *event)
{
    RoomWidget::showEvent(event);
    if (!isHistoryRelevant(event))
        return;
    const NavigationHistoryRoomEntry entry = createNavigationHistoryRoomEntry();
    if (entry.isNull())
        return;
    NavigationHistory *history = m_viewContext->model()->navigationHistory();
    const UiSchemeType scheme = m_viewContext->uiSchemeType();
    const NavigationHistoryRoomEntry current = history->currentEntry();
    if (scheme == UiSchemeType::Split) {
        if (!current.isNull() && current.roomId() == m_roomId)
            history->pop(1);
    } else if (scheme == UiSchemeType::Single || scheme == UiSchemeType::Carousel) {
        // The same place means the same room and the same parent message, so a discussion and the
        // main thread of one room count as different. In the other branch the entries after the
        // current one are dropped: with 5 entries and current index 2, that is 5 - 1 - 2 = 2.
        if (current.isNull()
            || (current.roomId() == entry.roomId() && current.parentTextMessageId() == entry.parentTextMessageId())) {
            // Only a last entry with another before it is removed, so the history isn't emptied
            // here and entries ahead of the current one stay available for going forward.
            if (history->previousIndex() != -1 && history->currentIndex() == history->size() - 1)
                history->pop(1);
        } else {
            // Reached by other means than moving back or forward.
            history->pop(history->size() - 1 - history->currentIndex());
            history->reset();
        }
    }
}

// The deletion is deferred because this runs inside the engine's signal, possibly with calls of
// this widget still on the stack.
void RoomWidgetImpl::onEngineEvent(const EngineEvent &event)
{
    if (event.type() == EngineEventType::RoomDeleted
        && static_cast<const RoomDeletedEngineEvent &>(event).roomId() == m_roomId)
        deleteLater();
}

} // namespace room_widget_impl
