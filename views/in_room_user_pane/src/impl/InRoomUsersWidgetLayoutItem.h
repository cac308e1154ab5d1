/*
 * Declares the layout item for one user, whose cover and rectangle outlast the tile that
 * createWidget() and deleteWidget() bring and remove.
 */
#pragma once

#include "InRoomUserWidgetCover.h"

#include <QLayoutItem>
#include <QPointer>

class InRoomUserWidget;
class ViewContext;

namespace in_room_user_pane_impl {

// One user of the member grid: a rectangle and a cover, and a tile only while visible.
class InRoomUsersWidgetLayoutItem : public QLayoutItem
{
public:
    InRoomUsersWidgetLayoutItem(qint64 userId, qint64 roomId, ViewContext *viewContext, QWidget *parentWidget);
    ~InRoomUsersWidgetLayoutItem() override;

    qint64 userId() const { return m_userId; }
    InRoomUserWidgetCover cover() const { return m_cover; }
    // Returns true only if the new cover differs from the stored one.
    bool setCover(InRoomUserWidgetCover cover);

    void createWidget();
    void deleteWidget();

    QRect geometry() const override { return m_geometry; }
    void setGeometry(const QRect &rect) override;
    QWidget *widget() const override;
    // An invalid size states no preference: the item takes whatever rectangle setGeometry() is
    // given.
    QSize sizeHint() const override { return QSize(-1, -1); }
    QSize minimumSize() const override { return QSize(-1, -1); }
    QSize maximumSize() const override { return QSize(-1, -1); }
    Qt::Orientations expandingDirections() const override { return {}; }
    // An item without a tile still occupies its place in the grid, so it is not empty even when
    // widget() is null.
    bool isEmpty() const override { return false; }
    bool hasHeightForWidth() const override { return false; }
    int heightForWidth(int) const override { return -1; }

private:
    qint64 m_userId;
    qint64 m_roomId;
    ViewContext *m_viewContext;
    QWidget *m_parentWidget;
    // Also turns null if the tile is destroyed from elsewhere, so the item cannot delete it twice.
    QPointer<InRoomUserWidget> m_widget;
    QRect m_geometry{0, 0, 48, 48};
    InRoomUserWidgetCover m_cover{InRoomUserWidgetCover::SquareMedium};
};

} // namespace in_room_user_pane_impl
