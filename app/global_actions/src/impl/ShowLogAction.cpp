/*
 * Opens the log viewer through ToolWidget::popup(), which gets a factory, the window, a key and
 * options.
 */
#include "impl/ShowLogAction.h"

#include "glyphs/Glyphs.h"
#include "impl/Msg.h"
#include "logger_widgets/LogViewerWidget.h"
#include "widgets/tool_widget/ToolWidget.h"

namespace global_actions_impl {

ShowLogAction::ShowLogAction(QWidget *window, QObject *parent)
    : MAction(Glyphs::log(), Msg::application_log(), parent)
    , m_window(window)
{
    connect(this, &QAction::triggered, this, &ShowLogAction::onTriggered);
}

void ShowLogAction::onTriggered()
{
    // The key identifies the viewer, so a second trigger while it is open leads to the same tool
    // widget and not to another one.
    ToolWidget::popup([] { return new LogViewerWidget(nullptr); }, m_window,
                      ToolWidgetKey(QStringLiteral("LogViewerWidget")),
                      ToolWidgetOptions().setInToolWindowIfOnDesktop(true).setKeepWindowPosIfOnDesktop(true));
}

} // namespace global_actions_impl
