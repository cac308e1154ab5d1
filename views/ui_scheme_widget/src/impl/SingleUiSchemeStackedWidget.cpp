/*
 * Decides which page is on top from three sources: the room stored in the profile, show requests
 * and engine events. The stored room is checked against the engine before a page is made; if
 * unknown, it is taken up when its RoomCreated event comes. A request finds or makes the page
 * directly and also cancels the deferred restore. The stack may hold the empty page too, so
 * lookups cast each page to RoomWidget and test the result.
 */
#include "impl/SingleUiSchemeStackedWidget.h"

#include "Engine.h"
#include "EngineError.h"
#include "EngineEvents.h"
#include "Model.h"
#include "RoomEngine.h"
#include "RoomWidget.h"
#include "ShowRoomWidgetSpec.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "application_config/ProfileUpdatedEvent.h"
#include "config_sections/MainWidgetUiConfig.h"
#include "widgets/window/WidgetUtil.h"

#include <QDebug>
#include <QTimer>

namespace ui_scheme_widget_impl {

SingleUiSchemeStackedWidget::SingleUiSchemeStackedWidget(ViewContext *viewContext, QWidget *parent)
    : QStackedWidget(parent)
    , m_viewContext(viewContext)
{
    connect(viewContext->profile(), &Profile::profileUpdated, this, &SingleUiSchemeStackedWidget::onProfileUpdated);
    connect(viewContext, &ViewContext::showRoomWidgetRequested, this,
            &SingleUiSchemeStackedWidget::onShowRoomWidgetRequested);
    connect(viewContext->model()->engine(), &Engine::engineEvent, this, &SingleUiSchemeStackedWidget::onEngineEvent);
    // Deferred to the event loop, so that a request made right after construction can set
    // m_isShowRequested first.
    QTimer::singleShot(0, this, &SingleUiSchemeStackedWidget::restoreInitialCurrentWidgetFromConfig);
}

RoomWidget *SingleUiSchemeStackedWidget::findRoomWidgetByRoomId(qint64 roomId) const
{
    for (int i = 0; i < count(); ++i) {
        auto *roomWidget = qobject_cast<RoomWidget *>(widget(i));
        if (roomWidget && roomWidget->roomId() == roomId)
            return roomWidget;
    }
    return nullptr;
}

RoomWidget *SingleUiSchemeStackedWidget::getOrCreateRoomWidget(qint64 roomId)
{
    if (RoomWidget *found = findRoomWidgetByRoomId(roomId))
        return found;
    RoomWidget *roomWidget = RoomWidget::createImpl(roomId, m_viewContext, this);
    addWidget(roomWidget);
    return roomWidget;
}

RoomWidget *SingleUiSchemeStackedWidget::currentRoomWidget() const
{
    // The empty page is a plain QWidget, so the cast gives null for it, as it does for an empty
    // stack.
    return qobject_cast<RoomWidget *>(currentWidget());
}

void SingleUiSchemeStackedWidget::showNoRoom()
{
    // A stack cannot be without a current page once it has one: an empty page stands for none.
    if (count() == 0)
        return;
    if (!m_noRoomPage) {
        // Made on first need and kept, so the stack holds at most one.
        m_noRoomPage = new QWidget(this);
        addWidget(m_noRoomPage);
    }
    setCurrentWidget(m_noRoomPage);
}

void SingleUiSchemeStackedWidget::showRoomWidget(qint64 roomId)
{
    if (roomId == -1) {
        showNoRoom();
        return;
    }
    // Checked before getOrCreateRoomWidget, so that an unknown id in the profile makes no widget.
    if (m_viewContext->model()->engine()->roomEngine()->findRoomByRoomId(roomId).isNull()) {
        qCritical().noquote() << EngineError::msgRoomNotFoundByRoomId(roomId);
        showNoRoom();
        return;
    }
    setCurrentWidget(getOrCreateRoomWidget(roomId));
}

void SingleUiSchemeStackedWidget::setCurrentWidgetFromConfig()
{
    showRoomWidget(MainWidgetUiConfig::getFrom(m_viewContext->profile()).m_currentRoomId);
}

void SingleUiSchemeStackedWidget::restoreInitialCurrentWidgetFromConfig()
{
    // A request made while the main widget was being built wins over the stored room.
    if (!m_isShowRequested)
        setCurrentWidgetFromConfig();
}

void SingleUiSchemeStackedWidget::onProfileUpdated(const ProfileUpdatedEvent &event)
{
    // profileUpdated also comes for other settings, and those must not bring the stored room back
    // over the page in view.
    if (MainWidgetUiConfig::getFrom(event.oldConfigSections()).m_currentRoomId
        != MainWidgetUiConfig::getFrom(event.newConfigSections()).m_currentRoomId)
        setCurrentWidgetFromConfig();
}

void SingleUiSchemeStackedWidget::onEngineEvent(const EngineEvent &event)
{
    if (event.type() == EngineEventType::RoomCreated) {
        // The stored room arriving later, for example with the first synchronisation.
        const qint64 roomId = static_cast<const RoomCreatedEngineEvent &>(event).roomId();
        // Only while no room is in view, so an arriving room does not replace one. With room 7
        // stored and the empty page up, RoomCreated for 5 does nothing and for 7 opens it.
        if (!currentRoomWidget() && roomId == MainWidgetUiConfig::getFrom(m_viewContext->profile()).m_currentRoomId)
            setCurrentWidget(getOrCreateRoomWidget(roomId));
    } else if (event.type() == EngineEventType::RoomDeleted) {
        // A deleted room's widget goes; no other room takes its place on top.
        RoomWidget *gone = findRoomWidgetByRoomId(static_cast<const RoomDeletedEngineEvent &>(event).roomId());
        if (!gone)
            return;
        // Before removeWidget, since QStackedWidget would otherwise pick another page as current,
        // perhaps another room's.
        if (currentWidget() == gone)
            showNoRoom();
        removeWidget(gone);
        gone->deleteLater();
    }
}

void SingleUiSchemeStackedWidget::onShowRoomWidgetRequested(const ShowRoomWidgetSpec &spec)
{
    // Set for -1 too: a request for no room also outranks the stored one.
    m_isShowRequested = true;
    if (spec.m_roomId == -1) {
        showNoRoom();
        return;
    }
    if (QWidget *top = window())
        WidgetUtil::showRaiseActivate(top);
    RoomWidget *roomWidget = getOrCreateRoomWidget(spec.m_roomId);
    setCurrentWidget(roomWidget);
    roomWidget->onAfterShow(spec);
}

} // namespace ui_scheme_widget_impl
