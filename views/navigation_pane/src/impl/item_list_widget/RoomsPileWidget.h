#pragma once

#include "widgets/pile/PileWidget.h"

class EngineEvent;
class GreenTimer;
class ModelEvent;
class ProfileUpdatedEvent;
class ShowRoomWidgetSpec;
class ViewContext;

namespace navigation_pane_impl {

// The rooms of the user in the sections Pinned, Private, Group and Archived, each under a
// collapsible header, newest activity first. Widgets exist for the visible items only;
// bursts of changes are refreshed once, moving items so that their widgets survive.
class RoomsPileWidget : public PileWidget
{
public:
    RoomsPileWidget(ViewContext *viewContext, QWidget *parent);
    ~RoomsPileWidget() override;

    ViewContext *viewContext() const { return m_viewContext; }

    void initSections();
    void refreshItems();
    void requestRefresh();
    bool isRefreshPending() const;
    void updateItemsVisibility();
    int roomItemIndexInsideSection(qint64 roomId, int startIndex) const;
    bool isRoomHasSearchResults(qint64 roomId) const;
    void saveScrollBarPosition();
    void restoreScrollBarPosition();
    void ensureCurrentRoomVisible();

    void onEngineEvent(const EngineEvent &event);
    void onModelEvent(const ModelEvent &event);
    void onProfileUpdated(const ProfileUpdatedEvent &event);
    void onShowRoomWidgetRequested(const ShowRoomWidgetSpec &spec);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    // The remembered offset is restored once the list has its first size: a list without
    // height would clamp it to 0.
    void viewportResizeEvent(QResizeEvent *event) override;

private:
    bool isCompactMode() const;

    ViewContext *m_viewContext;
    GreenTimer *m_refreshTimer;
    QList<QMetaObject::Connection> m_connections;
    bool m_isScrollRestorePending = true;
    bool m_isViewContextGone = false;
};

} // namespace navigation_pane_impl
