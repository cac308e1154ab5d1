/*
 * Declares the widget of one room, which joins a tab widget with a side bar that can be absent.
 * Requests to scroll, edit or open a discussion come in as public slots, while the show, hide and
 * resize handlers react to the widget's own state. The room id is fixed at construction, as the
 * class offers no setter for it.
 */
#pragma once

#include "NavigationHistoryRoomEntry.h"
#include "OpenDiscussionPosition.h"
#include "RoomSideBar.h"
#include "RoomWidget.h"

#include <QPointer>

class EngineEvent;
class PermissionWatcher;

namespace room_widget_impl {

class MainTabWidget;

class RoomWidgetImpl : public RoomWidget
{
    Q_OBJECT

public:
    RoomWidgetImpl(qint64 roomId, ViewContext *viewContext, QWidget *parent);
    ~RoomWidgetImpl() override;

    qint64 roomId() const override { return m_roomId; }
    void onAfterShow(const ShowRoomWidgetSpec &spec) override;

    // MainTabWidget is only forward-declared here, so code that calls into the returned object
    // must include its own header.
    MainTabWidget *mainTabWidget() const { return m_mainTabWidget; }
    // Null while the side bar is not shown.
    RoomSideBar *roomSideBar() const { return m_roomSideBar; }

public slots:
    void scrollToFirstUnreadTextMessage() override;
    void scrollToTextMessage(qint64 textMessageId) override;
    void scrollToTextMessage(qint64 textMessageId, int textPosition, int verticalMargin,
                             bool isVerticalMarginFixed) override;
    void scrollToAttachment(qint64 textMessageId, qint64 attachmentId) override;
    void openDiscussion(qint64 discussionTopMessageId, OpenDiscussionPosition position);
    void editTextMessage(qint64 textMessageId) override;
    void onBoundaryDraggingFinished();
    void updateRoomSidebarVisibility();
    void onEngineEvent(const EngineEvent &event);

    // The reading position of the current messenger; null when no message is visible.
    NavigationHistoryRoomEntry createNavigationHistoryRoomEntry() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Whether a show or hide event counts for the navigation history.
    bool isHistoryRelevant(const QEvent *event) const;

    qint64 m_roomId;
    ViewContext *m_viewContext;
    MainTabWidget *m_mainTabWidget;
    // A QPointer becomes null by itself when the side bar is destroyed, so roomSideBar() can be
    // tested at each use and a caller should not keep the raw pointer.
    QPointer<RoomSideBar> m_roomSideBar;
    PermissionWatcher *m_sidebarPermissionWatcher;
};

} // namespace room_widget_impl
