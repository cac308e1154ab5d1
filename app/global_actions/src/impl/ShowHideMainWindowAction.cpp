/*
 * Passes the trigger to WidgetUtil::toggleShowHide(), which acts on the window's state; the window
 * is held by a plain pointer and must outlive the action.
 */
#include "impl/ShowHideMainWindowAction.h"

#include "impl/Msg.h"
#include "widgets/window/WidgetUtil.h"

namespace global_actions_impl {

ShowHideMainWindowAction::ShowHideMainWindowAction(QWidget *window, QObject *parent)
    : QAction(Msg::show_hide(), parent)
    , m_window(window)
{
    connect(this, &QAction::triggered, this, &ShowHideMainWindowAction::onTriggered);
}

void ShowHideMainWindowAction::onTriggered()
{
    WidgetUtil::toggleShowHide(m_window);
}

} // namespace global_actions_impl
