/*
 * Declares the widget that turns membership, presence and filter changes into grid items, leaving
 * their placement to its layout.
 */
#pragma once

#include "impl/InRoomUserPaneFilterImpl.h"

#include <QWidget>

class EngineEvent;
class ModelEvent;
class PresenceStatusChangedModelEvent;
class UserIntercomSummaryChangedModelEvent;
class UserToRoomRelationCreatedEngineEvent;
class UserToRoomRelationDeletedEngineEvent;
class ViewContext;

namespace in_room_user_pane_impl {

class InRoomUsersWidgetLayout;

// The content of the member pane's scroll area: one grid item per member who passes the filter.
class InRoomUsersWidget : public QWidget
{
    Q_OBJECT

public:
    InRoomUsersWidget(qint64 roomId, ViewContext *viewContext, QWidget *parent);

    void setFilter(const InRoomUserPaneFilter &filter);
    // Takes the visible part in this widget's own coordinates, then resizes the widget and updates
    // the tiles.
    void setViewportRect(const QRect &rect);
    // Call it for members of the room only; isUserInRoom() is the matching check.
    void refreshUserItemPresence(qint64 userId);
    bool isUserInRoom(qint64 userId) const;
    // Null until init() has found the room, so callers must check the result.
    InRoomUsersWidgetLayout *inRoomUsersWidgetLayout() const;

public slots:
    void init();

private slots:
    void onEngineEvent(const EngineEvent &event);
    void onModelEvent(const ModelEvent &event);
    // The handle() overloads are reached through onEngineEvent() and onModelEvent(), which select
    // one by event type.
    void handle(const UserToRoomRelationCreatedEngineEvent &event);
    void handle(const UserToRoomRelationDeletedEngineEvent &event);
    void handle(const PresenceStatusChangedModelEvent &event);
    void handle(const UserIntercomSummaryChangedModelEvent &event);

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void addUserItem(qint64 userId);

    qint64 m_roomId;
    ViewContext *m_viewContext;
    // Starts in mode All with no bypassed users, so init() shows every member unless setFilter()
    // came first.
    InRoomUserPaneFilterImpl m_filter;
};

} // namespace in_room_user_pane_impl
