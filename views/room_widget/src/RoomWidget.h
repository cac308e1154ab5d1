#pragma once

#include "widgets/splitter/SplitterWidget.h"

class ShowRoomWidgetSpec;
class ViewContext;

// The whole content of one open room: its tool bar, its tabs (the messengers of the main
// thread and the open discussion, other users' shared screens) and its side bar. The
// application shell creates one per shown room and drives it through these operations.
class RoomWidget : public SplitterWidget
{
    Q_OBJECT

public:
    static RoomWidget *createImpl(qint64 roomId, ViewContext *viewContext, QWidget *parent);

    virtual qint64 roomId() const = 0;
    // Called by the shell once this room widget has become the visible one.
    virtual void onAfterShow(const ShowRoomWidgetSpec &spec) = 0;

public slots:
    virtual void scrollToFirstUnreadTextMessage() = 0;
    virtual void scrollToTextMessage(qint64 textMessageId) = 0;
    virtual void scrollToTextMessage(qint64 textMessageId, int textPosition, int verticalMargin,
                                     bool isVerticalMarginFixed) = 0;
    virtual void scrollToAttachment(qint64 textMessageId, qint64 attachmentId) = 0;
    virtual void editTextMessage(qint64 textMessageId) = 0;

protected:
    explicit RoomWidget(QWidget *parent);
};
