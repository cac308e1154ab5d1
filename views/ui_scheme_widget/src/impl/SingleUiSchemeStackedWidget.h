#pragma once

#include <QStackedWidget>

class EngineEvent;
class ProfileUpdatedEvent;
class RoomWidget;
class ShowRoomWidgetSpec;
class ViewContext;

namespace ui_scheme_widget_impl {

// The second pane of the single scheme: one room widget per room shown, the current one
// on top, or an empty page while no room is shown. A room's widget stays in the stack
// until the room is deleted.
class SingleUiSchemeStackedWidget : public QStackedWidget
{
    Q_OBJECT

public:
    SingleUiSchemeStackedWidget(ViewContext *viewContext, QWidget *parent);

    RoomWidget *findRoomWidgetByRoomId(qint64 roomId) const;
    // Null while no room is shown.
    RoomWidget *currentRoomWidget() const;

private:
    RoomWidget *getOrCreateRoomWidget(qint64 roomId);
    void showNoRoom();
    // Shows the room's widget, or no page for -1 or a room the engine does not hold.
    void showRoomWidget(qint64 roomId);
    void setCurrentWidgetFromConfig();
    void restoreInitialCurrentWidgetFromConfig();
    void onProfileUpdated(const ProfileUpdatedEvent &event);
    void onEngineEvent(const EngineEvent &event);
    void onShowRoomWidgetRequested(const ShowRoomWidgetSpec &spec);

    ViewContext *m_viewContext;
    bool m_isShowRequested = false;
    QWidget *m_noRoomPage = nullptr;
};

} // namespace ui_scheme_widget_impl
