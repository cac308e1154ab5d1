/*
 * Builds a client profile with the widgets and contexts that views need, on top of the model,
 * controller and network of the base class. Every constructor ends in composeViews(), which
 * creates the stored profile and a main window that owns the other view objects. Login settings
 * can afterwards be moved into the stored profile, making it the source the network reads.
 * Destruction runs in the opposite order: views first, stored profile last.
 */
#include "testkit/ViewClientProfile.h"

#include "AppContext.h"
#include "Network.h"
#include "ViewContext.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/Profile.h"
#include "config_sections/LoginConfig.h"
#include "misc/NetworkTrafficStatistician.h"

#include "testkit/EventLoopWait.h"

#include <QMainWindow>
#include <QPointer>
#include <QWidget>

namespace testkit {

namespace {

QString uniqueProfileName(const QString &userName)
{
    // The counter is shared by all user names in the process, so two profiles for "anna" become
    // "anna-profile-1" and "anna-profile-2" and do not share stored settings.
    static int counter = 0;
    return userName + QStringLiteral("-profile-") + QString::number(++counter);
}

} // namespace

ViewClientProfile::ViewClientProfile(ServerFixture &server, const QString &userName, ApplicationConfig *config,
                                     AppContext *sharedAppContext)
    : ClientProfile(server, userName)
    , m_config(config)
    , m_profileName(uniqueProfileName(userName))
{
    composeViews(sharedAppContext);
}

ViewClientProfile::ViewClientProfile(const HostPort &server, const QString &userName, const QString &password,
                                     ApplicationConfig *config, AppContext *sharedAppContext)
    : ClientProfile(server, userName, password)
    , m_config(config)
    , m_profileName(uniqueProfileName(userName))
{
    composeViews(sharedAppContext);
}

ViewClientProfile::ViewClientProfile(const HostPort &server, const QString &userName, ApplicationConfig *config,
                                     AppContext *sharedAppContext)
    : ViewClientProfile(server, userName, QStringLiteral("password"), config, sharedAppContext)
{
}

void ViewClientProfile::composeViews(AppContext *sharedAppContext)
{
    m_profile = m_config->getOrCreateProfile(m_profileName);
    m_mainWindow = new QMainWindow();
    m_mainWindow->resize(800, 600);
    m_mainWidget = new QWidget(m_mainWindow);
    m_mainWindow->setCentralWidget(m_mainWidget);
    // A shared context stays with the caller and has to outlive this profile's views; one created
    // here is deleted with the window.
    m_appContext = sharedAppContext ? sharedAppContext : new AppContext(m_mainWindow);
    m_statistician = new NetworkTrafficStatistician(m_mainWindow);
    QObject::connect(network(), &Network::tcpBytesSent, m_statistician, &NetworkTrafficStatistician::onTcpBytesSent);
    QObject::connect(network(), &Network::tcpBytesReceived, m_statistician,
                     &NetworkTrafficStatistician::onTcpBytesReceived);
    m_viewContext = new ViewContext(m_profile, model(), controller(), network(), m_statistician, m_mainWidget,
                                    m_appContext);
}

void ViewClientProfile::takeLoginSettingsFromProfile()
{
    const UserLoginSettings settings = networkNeeds().userLoginSettings();
    LoginConfig login = LoginConfig::getFrom(m_profile);
    login.setOmbrixServerHost(settings.serverHostPort().host());
    login.setOmbrixServerPort(settings.serverHostPort().port());
    login.setUserName(settings.userName());
    login.setPassword(settings.password());
    // The current settings are saved before the source is replaced below, so the first read
    // through the new source finds the same host and credentials.
    login.saveTo(m_profile);
    // The callback may be called after the profile is deleted; the QPointer then turns null and
    // empty settings are returned.
    QPointer<Profile> profile(m_profile);
    networkNeeds().m_settingsSource = [profile] {
        if (!profile)
            return UserLoginSettings();
        // Reading the config on each call lets later changes to the stored login take effect
        // without calling this method again.
        const LoginConfig &stored = LoginConfig::getFrom(profile.data());
        return UserLoginSettings(HostPort(stored.ombrixServerHost(), stored.ombrixServerPort()), stored.userName(),
                                 stored.password());
    };
}

ViewClientProfile::~ViewClientProfile()
{
    // The window takes the main widget, the context and the services with it.
    delete m_mainWindow;
    forgetServices();
    // Events left over from the teardown get a turn while the stored profile still exists;
    // deleteProfile() comes last because the views were built on that profile.
    processEventsFor(1);
    m_config->deleteProfile(m_profileName);
}

} // namespace testkit
