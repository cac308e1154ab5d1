#pragma once

#include <QWidget>

class CarouselWidget;
class ViewContext;

// The strip at the top of a room: back button, the room's picture and name (with the top
// message of the open discussion under it) and the room's action buttons.
class RoomToolBar : public QWidget
{
    Q_OBJECT

public:
    static RoomToolBar *createImpl(qint64 roomId, ViewContext *viewContext, QWidget *parent);

    // Not above 0: the room's main thread; otherwise the top message of the current
    // discussion.
    virtual void setParentTextMessageId(qint64 parentTextMessageId) = 0;

signals:
    void backButtonClicked();
    // The side-bar button was clicked in the carousel scheme: the side bar is wanted as a
    // page of that carousel, which the room widget adds.
    void roomSideBarPageRequested(CarouselWidget *carousel);

protected:
    explicit RoomToolBar(QWidget *parent);
};
