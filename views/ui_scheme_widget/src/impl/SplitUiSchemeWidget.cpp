/*
 * Shows the navigation pane and keeps the profile's list of open room windows in step with the
 * registry. Each window made or destroyed rewrites the whole list, and a deferred load opens the
 * stored rooms once the event loop runs. In teardown the registry drops its windows without
 * signals, so nothing is rewritten.
 */
#include "impl/SplitUiSchemeWidget.h"

#include "impl/RoomWindow.h"
#include "impl/RoomWindowRegistry.h"

#include "Engine.h"
#include "Model.h"
#include "NavigationPane.h"
#include "RoomEngine.h"
#include "RoomWidget.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "config_sections/MainWidgetUiConfig.h"
#include "widgets/window/WidgetUtil.h"

#include <QTimer>
#include <QVBoxLayout>

namespace ui_scheme_widget_impl {

SplitUiSchemeWidget::SplitUiSchemeWidget(ViewContext *viewContext, QWidget *parent)
    : UiSchemeWidgetImpl(viewContext, parent)
    , m_registry(new RoomWindowRegistry(viewContext, this))
    , m_navigationPane(NavigationPane::createImpl(viewContext, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigationPane);
    connect(m_registry, &RoomWindowRegistry::roomWindowCreated, this, &SplitUiSchemeWidget::saveOpenRoomWindows);
    connect(m_registry, &RoomWindowRegistry::roomWindowDestroyed, this, &SplitUiSchemeWidget::saveOpenRoomWindows);
    QTimer::singleShot(0, this, &SplitUiSchemeWidget::loadOpenRoomWindows);
}

SplitUiSchemeWidget::~SplitUiSchemeWidget()
{
    // Left to QWidget's destructor, both children would go only after this class's part of the
    // object is gone.
    delete m_navigationPane;
    // Closes the windows without touching the stored list.
    delete m_registry;
}

QWidget *SplitUiSchemeWidget::findRoomWidget(qint64 roomId) const
{
    RoomWindow *window = m_registry->findRoomWindowByRoomId(roomId);
    return window ? window->roomWidget() : nullptr;
}

void SplitUiSchemeWidget::saveOpenRoomWindows()
{
    MainWidgetUiConfig ui = MainWidgetUiConfig::getFrom(viewContext()->profile());
    // Rebuilt in the registry's order. A destroyed window is off that list before its signal
    // comes, so the pointers read here are live.
    ui.m_openRoomWindows.clear();
    for (RoomWindow *window : m_registry->roomWindows())
        ui.m_openRoomWindows.append(window->roomId());
    ui.saveTo(viewContext()->profile());
}

void SplitUiSchemeWidget::loadOpenRoomWindows()
{
    // A copy: the windows opened here store the list as they come.
    const QList<qint64> roomIds = MainWidgetUiConfig::getFrom(viewContext()->profile()).m_openRoomWindows;
    RoomEngine *rooms = viewContext()->model()->engine()->roomEngine();
    // With 5 and 7 stored, opening 5 saves a list of 5 alone, and opening 7 completes it again.
    for (qint64 roomId : roomIds) {
        // Tested here because getOrCreateRoomWindow logs an unknown room but still makes a window
        // for it.
        if (rooms->findRoomByRoomId(roomId).isNull())
            continue;
        WidgetUtil::showRaiseActivate(m_registry->getOrCreateRoomWindow(roomId));
    }
}

} // namespace ui_scheme_widget_impl
