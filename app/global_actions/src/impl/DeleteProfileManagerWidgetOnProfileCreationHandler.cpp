/*
 * Deletes the dialog on profile creation if it has the same top-level window as the main window.
 */
#include "impl/DeleteProfileManagerWidgetOnProfileCreationHandler.h"

#include <QWidget>

namespace global_actions_impl {

DeleteProfileManagerWidgetOnProfileCreationHandler::DeleteProfileManagerWidgetOnProfileCreationHandler(
    QWidget *mainWindow, QWidget *dialog)
    : QObject(dialog)
    , m_mainWindow(mainWindow)
    , m_dialog(dialog)
{
}

void DeleteProfileManagerWidgetOnProfileCreationHandler::onProfileCreated()
{
    // The guarded pointers turn null when a widget dies first; deleteLater() lets the emitting
    // signal finish.
    if (m_mainWindow && m_dialog && m_dialog->window() == m_mainWindow->window())
        m_dialog->deleteLater();
}

} // namespace global_actions_impl
