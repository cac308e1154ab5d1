#pragma once

#include <QWidget>

class ModelEvent;
class ProfileUpdatedEvent;
class RoomDisplayNameLabel;
class RoomPictureWidget;
class ViewContext;

namespace navigation_pane_impl {

class LastTextMessageTextLabel;
class LastTextMessageTimeLabel;
class SearchEntriesCountIndicatorWidget;

// A room of the room list in the normal look: picture, name and time of the last message,
// and a preview of it (the intercom state in its place while the intercom is active).
class RoomItemWidget : public QWidget
{
    Q_OBJECT

public:
    RoomItemWidget(qint64 roomId, ViewContext *viewContext, QWidget *parent);

    qint64 roomId() const { return m_roomId; }
    bool isCurrentRoomHighlightingRequired() const;
    void setCurrentRoom();
    QColor backgroundColor() const;

    RoomPictureWidget *pictureWidget() const { return m_picture; }
    RoomDisplayNameLabel *nameLabel() const { return m_name; }
    LastTextMessageTimeLabel *timeLabel() const { return m_time; }
    LastTextMessageTextLabel *previewLabel() const { return m_preview; }
    SearchEntriesCountIndicatorWidget *searchEntriesIndicator() const { return m_searchEntries; }
    QWidget *intercomSummary() const { return m_intercomSummary; }

public slots:
    void updateState();
    void onModelEvent(const ModelEvent &event);
    void onProfileUpdated(const ProfileUpdatedEvent &event);
    void adjustColors();
    void updateSearchEntries();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void layoutControls();

    qint64 m_roomId;
    ViewContext *m_viewContext;
    RoomPictureWidget *m_picture;
    RoomDisplayNameLabel *m_name;
    LastTextMessageTimeLabel *m_time;
    LastTextMessageTextLabel *m_preview;
    SearchEntriesCountIndicatorWidget *m_searchEntries;
    QWidget *m_intercomSummary;
};

} // namespace navigation_pane_impl
