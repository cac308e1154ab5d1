#pragma once

#include <QWidget>

class ViewContext;

// The panel beside a room's messages: the member pane of a public room, the other
// participant of a private chat. In the carousel scheme it is a page of its own, headed by
// the room tool bar.
class RoomSideBar : public QWidget
{
    Q_OBJECT

public:
    static RoomSideBar *createImpl(qint64 roomId, ViewContext *viewContext, QWidget *parent);

protected:
    explicit RoomSideBar(QWidget *parent);
};
