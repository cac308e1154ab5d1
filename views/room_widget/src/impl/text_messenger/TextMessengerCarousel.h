/*
 * Routes requests about a message to the page that shows its thread. Scrolling to a comment opens
 * its discussion, scrolling to another top-level message returns to the main thread, and an
 * unknown id changes nothing. Opening a discussion while a different one is open replaces that
 * page.
 */
#pragma once

#include "OpenDiscussionPosition.h"
#include "widgets/carousel/CarouselWidget.h"

class EngineEvent;
class ViewContext;

namespace room_widget_impl {

class TextMessenger;

// The messengers of one room: the main thread first, then at most one open discussion.
// Decides which messenger serves a request about a message.
class TextMessengerCarousel : public CarouselWidget
{
    Q_OBJECT

public:
    TextMessengerCarousel(ViewContext *viewContext, qint64 roomId, QWidget *parent);

    TextMessenger *roomMessenger() const;
    TextMessenger *currentMessenger() const;
    bool isRoomMessengerOpened() const;
    bool isDiscussionOpened() const;
    void openMessengerForTextMessage(qint64 textMessageId);

public slots:
    void scrollToFirstUnreadTextMessage();
    void scrollToTextMessage(qint64 textMessageId);
    void scrollToTextMessage(qint64 textMessageId, int textPosition, int verticalMargin, bool isVerticalMarginFixed);
    void scrollToAttachment(qint64 textMessageId, qint64 attachmentId);
    void editTextMessage(qint64 textMessageId);
    void openDiscussion(qint64 discussionTopMessageId, OpenDiscussionPosition position);

private:
    void onEngineEvent(const EngineEvent &event);
    void showRoomMessengerReset();
    void onCurrentMessengerChanged(int index);
    // The signal comes through the view context and carries a room id; a request for another room
    // leaves the pages as they are.
    void onShowFirstUnreadTextMessageInRoomRequested(qint64 roomId);
    void onReplyToTextMessageRequested(qint64 textMessageId);

    ViewContext *m_viewContext;
    qint64 m_roomId;
};

} // namespace room_widget_impl
