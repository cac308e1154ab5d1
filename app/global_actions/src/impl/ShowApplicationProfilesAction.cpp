/*
 * Opens the profiles dialog through ToolWidget::popup(), with a factory that builds the dialog and
 * attaches a handler to it. When a profile is created, the profileCreated signal reaches the
 * handler, which deletes the dialog if it sits in the main window.
 */
#include "impl/ShowApplicationProfilesAction.h"

#include "AppContext.h"
#include "ProfileManager.h"
#include "application_config/ApplicationConfig.h"
#include "config_sections/GeneralConfig.h"
#include "glyphs/Glyphs.h"
#include "impl/DeleteProfileManagerWidgetOnProfileCreationHandler.h"
#include "impl/Msg.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QDebug>
#include <QMainWindow>

namespace global_actions_impl {

ShowApplicationProfilesAction::ShowApplicationProfilesAction(AppContext *appContext, QMainWindow *mainWindow,
                                                             QObject *parent)
    : MAction(Glyphs::applicationProfiles(), Msg::application_profiles(), parent)
    , m_appContext(appContext)
    , m_mainWindow(mainWindow)
{
    connect(this, &QAction::triggered, this, &ShowApplicationProfilesAction::onTriggered);
}

void ShowApplicationProfilesAction::onTriggered()
{
    // Read at each trigger, so a change of the view mode counts from the next trigger on.
    const bool isSplit = GeneralConfig::getFrom(ApplicationConfig::global()).m_viewMode == ViewMode::Split;
    const ToolWidgetOptions options = ToolWidgetOptions().setInToolWindowIfOnDesktop(isSplit).setInScrollArea(false);
    ProfileManager *profileManager = m_appContext->profileManager();
    if (!profileManager) {
        qCritical() << "No profile manager";
        return;
    }
    QMainWindow *mainWindow = m_mainWindow;
    // The factory copies the two pointers it needs and does not capture the action itself.
    ToolWidget::popup(
        [profileManager, mainWindow] {
            QWidget *dialog = profileManager->createProfilesDialog(nullptr);
            // The handler is a child of the dialog, so the connection below ends when the dialog
            // is deleted.
            auto *handler = new DeleteProfileManagerWidgetOnProfileCreationHandler(mainWindow, dialog);
            connect(ApplicationConfig::global(), &ApplicationConfig::profileCreated, handler,
                    &DeleteProfileManagerWidgetOnProfileCreationHandler::onProfileCreated);
            return dialog;
        },
        m_mainWindow, ToolWidgetKey(QStringLiteral("ProfilesDialog")), options);
}

} // namespace global_actions_impl
