#pragma once

#include <QTabWidget>

class DockTabBar;

// A tab widget whose pages can be undocked into windows of their own and docked back
// at their former place.
class DockTabWidget : public QTabWidget
{
public:
    explicit DockTabWidget(QWidget *parent = nullptr);

    DockTabBar *dockTabBar() const;
    void switchToNextTab();
    void undockTabAt(int index);
    void undockTab(QWidget *page);
    void showFullScreen(QWidget *page);
    static bool isFullScreen(QWidget *page);
    static void dockUndocked(QWidget *page);

    void onTabInserted(int index);
    void onTabUndockRequested(int index, const QPoint &position, bool fullScreen);
};
