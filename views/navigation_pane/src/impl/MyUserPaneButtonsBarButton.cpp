/*
 * Gives an action's button the round style and a fixed size policy, so layouts keep its size hint.
 */
#include "impl/MyUserPaneButtonsBarButton.h"

#include "widgets/button/MButtonStyle.h"

namespace navigation_pane_impl {

MyUserPaneButtonsBarButton::MyUserPaneButtonsBarButton(QAction *action, QWidget *parent)
    : MButton(action, parent)
{
    setStyle(MButtonStyleRound::global());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

} // namespace navigation_pane_impl
