#pragma once

#include "InRoomUserWidget.h"

class ModelEvent;
class PermissionWatcher;
class UserTalkingIndicatorWidget;
class UserTypingIndicatorWidget;

namespace in_room_user_widget_impl {

class InRoomUserWidgetImpl : public InRoomUserWidget
{
    Q_OBJECT

public:
    InRoomUserWidgetImpl(qint64 userId, qint64 roomId, ViewContext *viewContext, QWidget *parent);

    InRoomUserWidgetCover cover() const override { return m_cover; }

    // The cover rule: Landscape while the user streams the camera into the room, otherwise
    // SquareLarge for a logged-in user or when presence may not be seen, else SquareMedium.
    static InRoomUserWidgetCover coverFor(bool isPresenceVisible, bool isLoggedIn, bool isStreamingCameraToRoom);

    UserTypingIndicatorWidget *typingIndicator() const { return m_typingIndicator; }
    UserTalkingIndicatorWidget *talkingIndicator() const { return m_talkingIndicator; }

    void refreshCover();
    void updateUserPictureOptions();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void onModelEvent(const ModelEvent &event);
    bool isPresenceVisible() const;

    ViewContext *m_viewContext;
    UserTypingIndicatorWidget *m_typingIndicator;
    UserTalkingIndicatorWidget *m_talkingIndicator;
    PermissionWatcher *m_presenceWatcher;
    InRoomUserWidgetCover m_cover = InRoomUserWidgetCover::SquareMedium;
};

} // namespace in_room_user_widget_impl
