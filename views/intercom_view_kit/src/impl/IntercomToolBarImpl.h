/*
 * Declares the concrete room tool bar behind the IntercomToolBar interface. Its controls are
 * created once in the constructor and exposed through plain getters, while layout, painting and
 * the right-click menu stay internal.
 */
#pragma once

#include "IntercomToolBar.h"

class MButton;

namespace intercom_view_kit_impl {

class IntercomUDPConnectionButton;
class ListenInRoomButton;
class MeetingRecordingToolBar;
class StreamVideoToRoomButton;
class TalkToRoomButton;
class WatchVideoInRoomButton;

class IntercomToolBarImpl : public IntercomToolBar
{
    Q_OBJECT

public:
    IntercomToolBarImpl(qint64 roomId, ViewContext *viewContext, QWidget *parent);

    // The getters hand out pointers to child widgets; the tool bar keeps ownership, so callers
    // must not delete them or use them after it is gone.
    ListenInRoomButton *listenButton() const { return m_listen; }
    TalkToRoomButton *talkButton() const { return m_talk; }
    WatchVideoInRoomButton *watchButton() const { return m_watch; }
    StreamVideoToRoomButton *streamButton() const { return m_stream; }
    MeetingRecordingToolBar *meetingRecordingToolBar() const { return m_meetingRecording; }
    MButton *optionsButton() const { return m_options; }
    IntercomUDPConnectionButton *udpButton() const { return m_udp; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Replaces the whole layout and keeps the controls, so it can run again on the same widget.
    void relayout();

    // Not owned; it is kept for opening the context menu and must outlive the tool bar.
    ViewContext *m_viewContext;
    ListenInRoomButton *m_listen;
    TalkToRoomButton *m_talk;
    WatchVideoInRoomButton *m_watch;
    StreamVideoToRoomButton *m_stream;
    MeetingRecordingToolBar *m_meetingRecording;
    MButton *m_options;
    IntercomUDPConnectionButton *m_udp;
};

} // namespace intercom_view_kit_impl
