#pragma once

#include "InRoomUserWidgetCover.h"
#include "permission_watchers/PermissionStateWatchers.h"

#include <QHash>
#include <QLayout>
#include <QList>
#include <QMargins>
#include <QRect>

class ModelEvent;
class PresenceStatusChangedModelEvent;
class UserIntercomSummaryChangedModelEvent;
class UserPool;
class ViewContext;

namespace in_room_user_pane_impl {

class InRoomUsersWidget;
class InRoomUsersWidgetLayoutItem;

// The packing of the member grid for one viewport, free of widgets.
struct MemberGrid
{
    int panelWidth = 0;
    int columns = 1;
    int cell = 0;
    int totalCells = 0;
    int contentHeight = 0;
    QSize landscapeCells;
    QSize squareLargeCells;
    QList<QRect> rects; // one per cover, in the given order

    // covers in display order; minCell and inset in pixels.
    static MemberGrid compute(const QList<InRoomUserWidgetCover> &covers, const QSize &viewport, int minCell,
                              const QMargins &inset);
};

// Display order of the member grid: cover, then my own user, then (presence visible only)
// logged in before not, then user id.
struct ItemsSortComparator
{
    qint64 myUserId;
    bool isPresenceVisible;
    UserPool *userPool;

    bool operator()(const InRoomUsersWidgetLayoutItem *a, const InRoomUsersWidgetLayoutItem *b) const;
};

// Places the room's users in a grid of square cells and keeps tiles only for what is visible.
class InRoomUsersWidgetLayout : public QLayout
{
    Q_OBJECT

public:
    InRoomUsersWidgetLayout(qint64 roomId, ViewContext *viewContext, InRoomUsersWidget *parent);
    ~InRoomUsersWidgetLayout() override;

    void addItem(QLayoutItem *item) override;
    QLayoutItem *takeAt(int index) override;
    QLayoutItem *itemAt(int index) const override;
    int count() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;
    void invalidate() override;

    void setViewportRect(const QRect &rect);
    QRect viewportRect() const { return m_viewportRect; }
    int indexOfItemByUserId(qint64 userId) const;
    InRoomUsersWidgetLayoutItem *findItemByUserId(qint64 userId) const;
    InRoomUsersWidget *inRoomUsersWidget() const;

    void applyGeometriesAndViewportRect();

private slots:
    void onUiCanSeeUserPresenceStatusesPermissionChanged();
    void onModelEvent(const ModelEvent &event);

private:
    void handle(const PresenceStatusChangedModelEvent &event);
    void handle(const UserIntercomSummaryChangedModelEvent &event);
    bool isPresenceVisible() const;
    bool refreshItemCover(InRoomUsersWidgetLayoutItem *item);
    void sortItems();
    void prepareGeometriesForWidth(int width);
    void markUnsorted();

    qint64 m_roomId;
    ViewContext *m_viewContext;
    UiCanSeeUserPresenceStatusesPermissionWatcher *m_presenceWatcher;
    QList<InRoomUsersWidgetLayoutItem *> m_items;
    QHash<qint64, int> m_indexByUserId;
    QRect m_viewportRect;
    bool m_itemsSorted = false;
    bool m_geometriesPrepared = false;
    bool m_applyingGeometries = false;
    int m_preparedPanelWidth = -1;
    int m_contentHeight = -1;
    QList<QRect> m_geometries;
};

} // namespace in_room_user_pane_impl
