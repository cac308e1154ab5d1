#pragma once

#include "RoomSideBar.h"

class RoomToolBar;

namespace room_sidebar_impl {

class RoomSideBarImpl : public RoomSideBar
{
    Q_OBJECT

public:
    RoomSideBarImpl(qint64 roomId, ViewContext *viewContext, QWidget *parent);

    QSize sizeHint() const override;

    // The other participant of a private chat, or -1.
    qint64 peerUserId() const;
    // Only in the carousel scheme.
    RoomToolBar *toolBar() const { return m_toolBar; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onBackButtonClicked();
    void refreshWindowTitle();

    qint64 m_roomId;
    ViewContext *m_viewContext;
    RoomToolBar *m_toolBar = nullptr;
};

} // namespace room_sidebar_impl
