#pragma once

#include "InRoomUserWidgetCover.h"
#include "UserPictureWidget.h"

// One user inside one room: the live picture with typing and talking indicators and the
// call badge; a left click opens the user-in-room menu pane, a right click its context
// menu. Its cover says how many member-grid cells it claims.
class InRoomUserWidget : public UserPictureWidget
{
    Q_OBJECT

public:
    static InRoomUserWidget *createImpl(qint64 userId, qint64 roomId, ViewContext *viewContext, QWidget *parent);

    virtual InRoomUserWidgetCover cover() const = 0;

signals:
    void coverChanged();

protected:
    InRoomUserWidget(qint64 userId, qint64 roomId, ViewContext *viewContext, QWidget *parent);
};
