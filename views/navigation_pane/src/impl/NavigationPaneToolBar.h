#pragma once

#include <QPointer>
#include <QWidget>

class MButton;
#include "SearchWidget.h"
class ViewContext;

namespace text_message_view_kit {
class UnreadTextMessagesCountButton;
} // namespace text_message_view_kit

namespace navigation_pane_impl {

class NavigationHistoryWidget;
class ShowRoomHistoryButton;

// The unread counter, then dark mode, meetings, task board, navigation history, recent
// rooms and search; the search box opens under the row while search is checked.
class NavigationPaneToolBar : public QWidget
{
public:
    NavigationPaneToolBar(ViewContext *viewContext, QWidget *parent);

    text_message_view_kit::UnreadTextMessagesCountButton *unreadCounter() const { return m_unreadCounter; }
    NavigationHistoryWidget *navigationHistoryWidget() const { return m_navigationHistoryWidget; }
    ShowRoomHistoryButton *showRoomHistoryButton() const { return m_showRoomHistoryButton; }
    MButton *searchButton() const { return m_searchButton; }
    SearchWidget *searchWidget() const { return m_searchWidget; }

    void onSearchButtonToggled();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ViewContext *m_viewContext;
    text_message_view_kit::UnreadTextMessagesCountButton *m_unreadCounter;
    MButton *m_darkModeButton = nullptr;
    MButton *m_meetingsButton = nullptr;
    MButton *m_taskBoardButton = nullptr;
    ShowRoomHistoryButton *m_showRoomHistoryButton;
    NavigationHistoryWidget *m_navigationHistoryWidget;
    MButton *m_searchButton;
    QPointer<SearchWidget> m_searchWidget;
};

} // namespace navigation_pane_impl
