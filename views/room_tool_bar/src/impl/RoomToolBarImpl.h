/*
 * Keeps the widgets and state of the concrete room tool bar and gives read access to its parts.
 * The controls made in the constructor are plain pointers to children of the strip. The two parts
 * that come and go with discussions and calls are guarded pointers, whose being null is itself the
 * state that the layout and painting code reads.
 */
#pragma once

#include "IntercomToolBar.h"
#include "RoomToolBar.h"
#include "TextMessageTextLabel.h"

#include <QPointer>

class CallButton;
class MButton;
class ModelEvent;
class RoomDisplayNameLabel;
class RoomPictureWidget;
class ToggleIntercomToolBarButton;

namespace room_tool_bar_impl {

class ToggleRoomSideBarAction;

class RoomToolBarImpl : public RoomToolBar
{
    Q_OBJECT

public:
    RoomToolBarImpl(qint64 roomId, ViewContext *viewContext, QWidget *parent);

    void setParentTextMessageId(qint64 parentTextMessageId) override;

    MButton *backButton() const { return m_backButton; }
    RoomPictureWidget *roomPictureWidget() const { return m_roomPictureWidget; }
    RoomDisplayNameLabel *roomDisplayNameLabel() const { return m_roomDisplayNameLabel; }
    // Null while the main thread is shown.
    text_message_view_kit::TextMessageTextLabel *discussionLabel() const { return m_discussionLabel; }
    ToggleIntercomToolBarButton *intercomButton() const { return m_intercomButton; }
    CallButton *callButton() const { return m_callButton; }
    MButton *shareScreenButton() const { return m_shareScreenButton; }
    // Null inside a room side bar.
    MButton *sideBarButton() const { return m_sideBarButton; }
    // Null together with the button.
    ToggleRoomSideBarAction *sideBarAction() const { return m_sideBarAction; }
    // Present while my user is on the room's line.
    IntercomToolBar *intercomToolBar() const { return m_intercomToolBar; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Must follow every creation or deletion of the discussion label or the intercom tool bar.
    void relayout();
    QLayout *createUpperControlsLayout();
    void onModelEvent(const ModelEvent &event);
    void checkIntercomToolBar();

    qint64 m_roomId;
    ViewContext *m_viewContext;
    MButton *m_backButton;
    RoomPictureWidget *m_roomPictureWidget;
    RoomDisplayNameLabel *m_roomDisplayNameLabel;
    QPointer<text_message_view_kit::TextMessageTextLabel> m_discussionLabel;
    ToggleIntercomToolBarButton *m_intercomButton;
    CallButton *m_callButton;
    MButton *m_shareScreenButton;
    // These two stay null unless the constructor finds no side bar above the strip.
    ToggleRoomSideBarAction *m_sideBarAction = nullptr;
    MButton *m_sideBarButton = nullptr;
    QPointer<IntercomToolBar> m_intercomToolBar;
};

} // namespace room_tool_bar_impl
