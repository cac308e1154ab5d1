/*
 * Brings the main window to the front for a non-null command, then deletes itself, so one executor
 * serves one execute() call.
 */
#include "impl/ActivateUrlCommandExecutor.h"

#include "AppContext.h"
#include "widgets/window/WidgetUtil.h"

#include <QDebug>
#include <QMainWindow>

namespace url_command_processor_impl {

ActivateUrlCommandExecutor::ActivateUrlCommandExecutor(AppContext *appContext, const ActivateUrlCommand &command)
    : m_appContext(appContext)
    , m_command(command)
{
}

void ActivateUrlCommandExecutor::execute()
{
    if (m_command.isNull())
        qWarning().noquote() << "Can't execute NULL command";
    else if (QMainWindow *window = m_appContext->mainWindow())
        WidgetUtil::showRaiseActivate(window);
    // Reached on all three paths, so a null command or an absent window also frees the executor.
    deleteLater();
}

} // namespace url_command_processor_impl
