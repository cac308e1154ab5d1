#pragma once

#include <QWidget>

class ModelEvent;
class ProfileUpdatedEvent;
class RoomDisplayNameLabel;
class ViewContext;

namespace text_message_view_kit {
class UnreadTextMessagesCountButton;
} // namespace text_message_view_kit

namespace navigation_pane_impl {

class LastTextMessageTimeLabel;
class SearchEntriesCountIndicatorWidget;

// A room of the room list in the compact look: presence or online-count mark, name,
// intercom state, time and unread counter on one line.
class CompactRoomItemWidget : public QWidget
{
    Q_OBJECT

public:
    CompactRoomItemWidget(qint64 roomId, ViewContext *viewContext, QWidget *parent);

    // The peer's presence of a private room, the online count of a public one.
    static QWidget *createStatusWidget(qint64 roomId, ViewContext *viewContext, QWidget *parent);

    qint64 roomId() const { return m_roomId; }
    bool isCurrentRoomHighlightingRequired() const;
    void setCurrentRoom();
    QColor backgroundColor() const;

    QWidget *statusWidget() const { return m_status; }
    RoomDisplayNameLabel *nameLabel() const { return m_name; }
    LastTextMessageTimeLabel *timeLabel() const { return m_time; }
    text_message_view_kit::UnreadTextMessagesCountButton *unreadCounter() const { return m_unread; }
    SearchEntriesCountIndicatorWidget *searchEntriesIndicator() const { return m_searchEntries; }
    QWidget *intercomSummary() const { return m_intercomSummary; }

public slots:
    void updateState();
    void onModelEvent(const ModelEvent &event);
    void onProfileUpdated(const ProfileUpdatedEvent &event);
    void adjustColors();

public:
    bool updateSearchEntries();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    qint64 m_roomId;
    ViewContext *m_viewContext;
    QWidget *m_status;
    RoomDisplayNameLabel *m_name;
    QWidget *m_intercomSummary;
    LastTextMessageTimeLabel *m_time;
    text_message_view_kit::UnreadTextMessagesCountButton *m_unread;
    SearchEntriesCountIndicatorWidget *m_searchEntries;
};

} // namespace navigation_pane_impl
