#pragma once

#include "widgets/button/MButton.h"

namespace navigation_pane_impl {

// A round button on one of the profile's actions.
class MyUserPaneButtonsBarButton : public MButton
{
public:
    MyUserPaneButtonsBarButton(QAction *action, QWidget *parent);
};

} // namespace navigation_pane_impl
