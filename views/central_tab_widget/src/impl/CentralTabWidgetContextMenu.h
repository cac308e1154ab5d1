#pragma once

#include "widgets/mmenu/MMenu.h"

class MainWidget;
class Profile;
class QContextMenuEvent;
class QTabWidget;
class WelcomeWidget;

namespace central_tab_widget_impl {

// The one-shot menu of a profile's tab, or, for the empty part of the tab bar and the
// options button, of the profiles: the inactive ones to open, create and show all.
class CentralTabWidgetContextMenu : public MMenu
{
    Q_OBJECT

public:
    CentralTabWidgetContextMenu(MainWidget *mainWidget, QTabWidget *tabWidget);
    CentralTabWidgetContextMenu(WelcomeWidget *welcomeWidget, QTabWidget *tabWidget);
    // The profiles menu.
    explicit CentralTabWidgetContextMenu(QTabWidget *tabWidget);

    // Opens the menu fitting the event's position, which is in the tab widget's
    // coordinates; null where none belongs.
    static CentralTabWidgetContextMenu *popup(QTabWidget *tabWidget, QContextMenuEvent *event);

    void addTitle(Profile *profile);
    void addCloseProfileAction(Profile *profile);

private:
    void addProfileActions(Profile *profile);

    QTabWidget *m_tabWidget;
};

} // namespace central_tab_widget_impl
