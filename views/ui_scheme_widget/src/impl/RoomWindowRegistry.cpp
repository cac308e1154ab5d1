#include "impl/RoomWindowRegistry.h"

#include "impl/RoomWindow.h"

#include "Engine.h"
#include "EngineError.h"
#include "EngineEvents.h"
#include "Model.h"
#include "RoomEngine.h"
#include "RoomWidget.h"
#include "ShowRoomWidgetSpec.h"
#include "ViewContext.h"
#include "widgets/window/WidgetUtil.h"

#include <QDebug>

#include <utility>

namespace ui_scheme_widget_impl {

RoomWindowRegistry::RoomWindowRegistry(ViewContext *viewContext, QObject *parent)
    : QObject(parent)
    , m_viewContext(viewContext)
{
    connect(viewContext->model()->engine(), &Engine::engineEvent, this, &RoomWindowRegistry::onEngineEvent);
    connect(viewContext, &ViewContext::showRoomWidgetRequested, this, &RoomWindowRegistry::onShowRoomWidgetRequested);
}

RoomWindowRegistry::~RoomWindowRegistry()
{
    const QList<RoomWindow *> windows = std::exchange(m_roomWindows, {});
    for (RoomWindow *window : windows) {
        // Gone without a word: the scheme keeps its list for the next start. Deleted at
        // once, not later: a room widget must not outlive the profile's model.
        disconnect(window, &QObject::destroyed, this, nullptr);
        window->close();
        delete window;
    }
}

RoomWindow *RoomWindowRegistry::findRoomWindowByRoomId(qint64 roomId) const
{
    for (RoomWindow *window : m_roomWindows) {
        if (window->roomWidget()->roomId() == roomId)
            return window;
    }
    return nullptr;
}

RoomWindow *RoomWindowRegistry::getOrCreateRoomWindow(qint64 roomId)
{
    if (m_viewContext->model()->engine()->roomEngine()->findRoomByRoomId(roomId).isNull())
        qCritical().noquote() << EngineError::msgRoomNotFoundByRoomId(roomId);
    if (RoomWindow *found = findRoomWindowByRoomId(roomId))
        return found;
    auto *window = new RoomWindow(roomId, m_viewContext);
    m_roomWindows.append(window);
    // The pointer as it was made: once destroyed, the object is no RoomWindow any more.
    connect(window, &QObject::destroyed, this, [this, window] { onRoomWindowDestroyed(window); });
    emit roomWindowCreated(window);
    return window;
}

void RoomWindowRegistry::onShowRoomWidgetRequested(const ShowRoomWidgetSpec &spec)
{
    RoomWindow *window = getOrCreateRoomWindow(spec.m_roomId);
    WidgetUtil::showRaiseActivate(window);
    window->roomWidget()->onAfterShow(spec);
}

void RoomWindowRegistry::onEngineEvent(const EngineEvent &event)
{
    if (event.type() != EngineEventType::RoomDeleted)
        return;
    if (RoomWindow *window = findRoomWindowByRoomId(static_cast<const RoomDeletedEngineEvent &>(event).roomId()))
        window->deleteLater();
}

void RoomWindowRegistry::onRoomWindowDestroyed(RoomWindow *window)
{
    // Compared and passed on as a pointer only: the window is gone.
    m_roomWindows.removeAll(window);
    emit roomWindowDestroyed(window);
}

} // namespace ui_scheme_widget_impl
