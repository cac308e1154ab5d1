/*
 * Declares the pane that owns the room list's column of widgets and the watcher of the room
 * history.
 */
#pragma once

#include "NavigationPane.h"

namespace navigation_pane_impl {

class MyUserPane;
class NavigationPaneToolBar;
class RoomHistoryWatcher;
class RoomsPileWidget;

class NavigationPaneImpl : public NavigationPane
{
public:
    NavigationPaneImpl(ViewContext *viewContext, QWidget *parent);
    ~NavigationPaneImpl() override;

    MyUserPane *myUserPane() const { return m_myUserPane; }
    NavigationPaneToolBar *toolBar() const { return m_toolBar; }
    RoomsPileWidget *roomList() const { return m_roomList; }
    RoomHistoryWatcher *roomHistoryWatcher() const { return m_roomHistoryWatcher; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Members are initialised in this order: the watcher comes first, so it has pruned the room
    // history before the widgets are built.
    RoomHistoryWatcher *m_roomHistoryWatcher;
    MyUserPane *m_myUserPane;
    NavigationPaneToolBar *m_toolBar;
    RoomsPileWidget *m_roomList;
};

} // namespace navigation_pane_impl
