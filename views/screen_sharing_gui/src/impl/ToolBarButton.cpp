/*
 * Ties a button to an action as icon only, and can suppress the check state change that
 * QAbstractButton makes through nextCheckState() on a click.
 */
#include "impl/ToolBarButton.h"

#include "widgets/button/MButtonStyle.h"

#include <QAction>

namespace screen_sharing_gui_impl {

ToolBarButton::ToolBarButton(QAction *action, MButtonStyleBase *style, QWidget *parent)
    : MButton(parent)
{
    setAction(action, false);
    setTextVisible(false);
    setStyle(style);
    setFocusPolicy(Qt::NoFocus);
}

void ToolBarButton::nextCheckState()
{
    if (m_togglesOnClick)
        MButton::nextCheckState();
}

} // namespace screen_sharing_gui_impl
