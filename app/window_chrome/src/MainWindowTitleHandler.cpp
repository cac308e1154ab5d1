/*
 * Keeps the window title in step with the current tab. A tab change moves the profile connection
 * to the new page's profile and writes the title, and a later change of that profile's login
 * writes it again. Pages other than a main widget have no profile here and get the application
 * name alone.
 */
#include "MainWindowTitleHandler.h"

#include "CentralTabWidget.h"
#include "MainWidget.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "application_config/ProfileUpdatedEvent.h"
#include "config_sections/LoginConfig.h"

#include <QCoreApplication>
#include <QMainWindow>

MainWindowTitleHandler::MainWindowTitleHandler(QMainWindow *mainWindow, CentralTabWidget *centralTabWidget)
    : QObject(mainWindow)
    , m_mainWindow(mainWindow)
    , m_centralTabWidget(centralTabWidget)
{
    connect(centralTabWidget, &QTabWidget::currentChanged, this, &MainWindowTitleHandler::onCurrentTabChanged);
    onCurrentTabChanged();
}

void MainWindowTitleHandler::onCurrentTabChanged()
{
    // The guarded pointer turns null when the profile is deleted, so a profile that is gone is not
    // touched.
    if (m_followedProfile)
        disconnect(m_followedProfile, &Profile::profileUpdated, this, &MainWindowTitleHandler::onProfileUpdated);
    m_followedProfile = nullptr;
    if (auto *mainWidget = qobject_cast<MainWidget *>(m_centralTabWidget->currentWidget())) {
        m_followedProfile = mainWidget->viewContext()->profile();
        connect(m_followedProfile, &Profile::profileUpdated, this, &MainWindowTitleHandler::onProfileUpdated);
    }
    updateMainWindowTitle();
}

void MainWindowTitleHandler::onProfileUpdated(const ProfileUpdatedEvent &event)
{
    // Updates that leave the login section as it was do not rewrite the title.
    if (LoginConfig::getFrom(event.oldConfigSections()) != LoginConfig::getFrom(event.newConfigSections()))
        updateMainWindowTitle();
}

// Each part is added only if present: profile "work", user "bob", host "h" and port 1 give "work -
// bob@h:1 - " and the application name. Without a user it is "work@h:1 - ", and without a host the
// port is left out too.
QString MainWindowTitleHandler::titleText(const Profile *profile)
{
    QString title;
    if (profile) {
        const LoginConfig &login = LoginConfig::getFrom(profile);
        title += profile->profileName();
        if (!login.userName().isEmpty())
            title += QStringLiteral(" - ") + login.userName();
        if (!login.ombrixServerHost().isEmpty())
            title += QStringLiteral("@") + login.ombrixServerHost() + QStringLiteral(":") +
                     QString::number(login.ombrixServerPort());
    }
    if (!title.isEmpty())
        title += QStringLiteral(" - ");
    return title + QCoreApplication::applicationName();
}

void MainWindowTitleHandler::updateMainWindowTitle()
{
    // Asks the tab again and does not use the followed profile, so a direct call of this slot is
    // right as well.
    const Profile *profile = nullptr;
    if (auto *mainWidget = qobject_cast<MainWidget *>(m_centralTabWidget->currentWidget()))
        profile = mainWidget->viewContext()->profile();
    m_mainWindow->setWindowTitle(titleText(profile));
}
