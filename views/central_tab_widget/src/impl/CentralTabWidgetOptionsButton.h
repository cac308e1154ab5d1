#pragma once

#include "widgets/button/MButton.h"

namespace central_tab_widget_impl {

class MainWindowTabBar;

// The three-dot button at the right end of the last tab: opens the profiles menu.
class CentralTabWidgetOptionsButton : public MButton
{
    Q_OBJECT

public:
    explicit CentralTabWidgetOptionsButton(MainWindowTabBar *tabBar);

    void adjustGeometry();
    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void onClicked();

private:
    MainWindowTabBar *m_mainWindowTabBar;
};

} // namespace central_tab_widget_impl
