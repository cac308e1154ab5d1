#pragma once

#include <QList>
#include <QObject>

class EngineEvent;
class ShowRoomWidgetSpec;
class ViewContext;

namespace ui_scheme_widget_impl {

class RoomWindow;

// The room windows of a split scheme, at most one per room, in the order they were made:
// opens them on show requests and closes the window of a deleted room. Its destruction
// closes and deletes every window without announcing it, so the stored list survives a
// shutdown.
class RoomWindowRegistry : public QObject
{
    Q_OBJECT

public:
    RoomWindowRegistry(ViewContext *viewContext, QObject *parent);
    ~RoomWindowRegistry() override;

    const QList<RoomWindow *> &roomWindows() const { return m_roomWindows; }
    RoomWindow *findRoomWindowByRoomId(qint64 roomId) const;
    // Not shown: the caller shows it.
    RoomWindow *getOrCreateRoomWindow(qint64 roomId);

signals:
    void roomWindowCreated(RoomWindow *roomWindow);
    // The pointer of a window that no longer exists: to compare, never to use.
    void roomWindowDestroyed(RoomWindow *roomWindow);

public slots:
    void onShowRoomWidgetRequested(const ShowRoomWidgetSpec &spec);
    void onEngineEvent(const EngineEvent &event);
    void onRoomWindowDestroyed(RoomWindow *window);

private:
    ViewContext *m_viewContext;
    QList<RoomWindow *> m_roomWindows;
};

} // namespace ui_scheme_widget_impl
